// The big words over the fight: "FIGHT!" for the first second of the match and "K.O." while
// the winner celebrates. Part of the HUD; neither changes a timing of the match.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class MatchBanners : public Component {
 public:
  ObjectRef fightBanner;
  ObjectRef koBanner;
  float fightSeconds = 1.0f;  // game time from the HUD's first frame

  void onStart() override;
  void onFrame() override;

 private:
  double startTime_ = 0;
};

}  // namespace rs
