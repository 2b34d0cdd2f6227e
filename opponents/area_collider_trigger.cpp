/*
 * Turns the player's entry into one StartNewWave call and then destroys its own object; without a
 * wave system the gate still goes.
 */
#include "opponents/area_collider_trigger.h"

#include "opponents/enemy_wave_system.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

void AreaColliderTrigger::onTrigger(Component& otherCollider) {
  // The pending check stops a second contact, arriving before the destruction is carried out, from
  // starting another wave.
  if (object().destroyPending() || !otherCollider.object().compareTag("Player")) return;
  if (EnemyWaveSystem* waves = waveSystem.get()) waves->StartNewWave();
  world().destroy(&object());
}

namespace {

void registerAreaColliderTrigger() {
  registerComponent<AreaColliderTrigger>("AreaColliderTrigger")
      .field("EnemyWaveSystem", &AreaColliderTrigger::waveSystem);
}

}  // namespace

RS_REGISTER_TYPES(registerAreaColliderTrigger);

}  // namespace rs
