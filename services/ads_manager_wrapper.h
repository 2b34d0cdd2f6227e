// The game's own long-lived service in front of the ad mediation client: it passes the user's
// consent answer to the client and, once the client reports that initialisation succeeded, has
// it prepare a rewarded video. One wrapper lives for the whole run; a copy arriving with a
// reloaded scene removes itself.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class AdsManagerWrapper : public Component {
 public:
  static inline Ref<AdsManagerWrapper> Instance;  // the one live wrapper
  bool initSuccess = false;                       // initialize has been called

  void onCreate() override;
  void onDestroy() override;

  // Passes the consent answer on and arms one more preparation for the client's next
  // initialisation-succeeded notification (so n calls prepare n videos on it).
  void initialize(bool agree);
  // The client's initialisation succeeded.
  void bindlogs();
  // Prepares a rewarded video at the default placement once initialize has been called.
  void LoadRewarded();
};

}  // namespace rs
