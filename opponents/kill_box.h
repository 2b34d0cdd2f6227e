// A trigger volume below the ring: whatever falls into it is removed, and the level may
// restart when the player or an opponent was the one that fell.
#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace rs {

class KillBox : public Component {
 public:
  bool RestartOnPlayerKill = false;
  bool RestartOnEnemyKill = false;

  static constexpr float kFadeSeconds = 0.7f;

  void onTrigger(Component& otherCollider) override;

 private:
  Routine restart();
};

}  // namespace rs
