#include "opponents/enemy_actions.h"

#include "platform/core/registry.h"
#include "platform/core/type_registration.h"

namespace rs {

// The opponent's defence, attack box and recovery belong to the opponents' own work; until it
// lands the body takes hits and animation events without reacting.
void EnemyActions::Hit(DamageObject) {}

void EnemyActions::CheckForHit() {}

void EnemyActions::Ready() { enemyState = UNITSTATE::IDLE; }

namespace {

void registerEnemyActions() {
  registerComponent<EnemyActions>("EnemyActions")
      .field("enemyName", &EnemyActions::enemyName)
      .field("enemyState", &EnemyActions::enemyState)
      .field("currentDirection", &EnemyActions::currentDirection)
      .op("Hit", &EnemyActions::Hit)
      .op("CheckForHit", &EnemyActions::CheckForHit)
      .op("Ready", &EnemyActions::Ready);
}

}  // namespace

RS_REGISTER_TYPES(20, registerEnemyActions);

}  // namespace rs
