// Placed once in a fight scene: when the launch options ask for autoplay it keeps one
// AutoplayBot on the player's fighter in the ring (following a tag swap to the partner) and a
// FightSummary on its own object. Without autoplay it switches itself off and does nothing.
#pragma once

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
};

}  // namespace rs
