/*
 * Collects the player fighters once at start, then measures the distance to each at every frame
 * end. A fighter in reach is healed, the effect and sound are played, and the pickup is destroyed.
 */
#include "combat/health_pickup.h"

#include "combat/global_audio_player.h"
#include "combat/health_system.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

void HealthPickup::onStart() {
  // Any list set beforehand is replaced; players added to the world after this point are not
  // considered.
  Players.clear();
  for (Object* player : world().findAllWithTag("Player")) Players.push_back(player);
}

void HealthPickup::onFrameEnd() {
  const Vec3 here = transform().position();
  // The pickup goes at the end of the frame, so every fighter in reach this frame is healed.
  for (const ObjectRef& ref : Players) {
    Object* player = ref.get();
    // A fighter destroyed since the start gives a null handle and is skipped. The comparison is
    // strict: at a range of 1, a distance of exactly 1 is out of reach.
    if (player && distance(player->transform().position(), here) < pickUpRange)
      AddHealthToPlayer(ref);
  }
}

void HealthPickup::AddHealthToPlayer(ObjectRef player) {
  if (!player) return;
  // A player without a HealthSystem gains nothing but still uses up the pickup.
  if (auto* health = player->getComponent<HealthSystem>())
    health->AddHealth(RestoreHP);
  else
    log("No HealthSystem found on " + player->name());
  const Vec3 here = transform().position();
  if (!pickupEffect.empty()) world().spawn(pickupEffect, here, Quat::identity());
  if (!pickupSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(pickupSFX, here);
  world().destroy(&object());
}

namespace {
void registerHealthPickupTypes() {
  registerComponent<HealthPickup>("HealthPickup")
      .field<&HealthPickup::RestoreHP>()
      .field<&HealthPickup::pickupSFX>()
      .field<&HealthPickup::pickupEffect>()
      .field<&HealthPickup::pickUpRange>()
      .field<&HealthPickup::Players>()
      .op("AddHealthToPlayer", &HealthPickup::AddHealthToPlayer);
}
}  // namespace
RS_REGISTER_TYPES(registerHealthPickupTypes);

}  // namespace rs
