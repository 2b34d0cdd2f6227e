// Put on a cleared wave's area box when it becomes a gate: the player walking in releases the
// next wave, and the gate goes, so each area starts at most one wave.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class EnemyWaveSystem;

class AreaColliderTrigger : public Component {
 public:
  Ref<EnemyWaveSystem> waveSystem;  // the field "EnemyWaveSystem": the system to notify

  void onTrigger(Component& otherCollider) override;
};

}  // namespace rs
