// Placed once in a fight scene: when the launch options ask for autoplay it keeps one
// AutoplayBot on the player's fighter in the ring (following a tag swap to the partner) and a
// FightSummary on its own object. In Tag Team it also tags the partner in when the fighter in the
// ring is hurt. Without autoplay it switches itself off and does nothing.
#pragma once

#include "autoplay/bot_tagger.h"
#include "platform/core/component.h"

namespace rs {

class Object;

class AutoplayInstaller : public Component {
 public:
  void onStart() override;
  void onFrame() override;

 private:
  // The fighter tagged "Player" that the player controls now, or nullptr while there is none.
  Object* fighterInRing() const;

  BotTagger tagger_;
};

}  // namespace rs
