// Shows the consent scene's wait before the next scene as a filling bar, so the screen is seen
// to be on its way rather than stuck. Hidden while no wait runs (the question is still open).
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class Slider;
class UserConsentManager;

class NextSceneWaitBar : public Component {
 public:
  Ref<Slider> bar;  // its object is shown once the wait starts
  Ref<UserConsentManager> consent;

  void onFrame() override;
};

}  // namespace rs
