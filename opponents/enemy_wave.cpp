/*
 * Strikes beaten opponents off a wave and registers the wave's data fields by name.
 */
#include "opponents/enemy_wave.h"

#include <algorithm>

#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/physics/shape_colliders.h"

namespace rs {

// An opponent that is not in this wave changes nothing. Removing the last one makes waveComplete()
// true.
void EnemyWave::RemoveEnemyFromWave(ObjectRef g) {
  auto it = std::find(EnemyList.begin(), EnemyList.end(), g);
  if (it != EnemyList.end()) EnemyList.erase(it);
}

namespace {

void registerEnemyWave() {
  registerRecord<EnemyWave>("EnemyWave")
      .field<&EnemyWave::WaveName>()
      .field<&EnemyWave::AreaCollider>()
      .field<&EnemyWave::EnemyList>();
}

}  // namespace

RS_REGISTER_TYPES(registerEnemyWave);

}  // namespace rs
