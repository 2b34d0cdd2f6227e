/*
 * Measures the distance to each known player at the end of the frame and sends a message when one
 * comes within reach or leaves it. playerinRange remembers who was told, so the message is not
 * repeated every frame. OnPickup hands over the weapon and ends the pickup.
 */
#include "combat/weapon_pickup.h"

#include "combat/global_audio_player.h"
#include "combat/player_combat.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

void WeaponPickup::onStart() {
  Players.clear();
  // Taken once at the start; a player spawned later is not seen by this pickup.
  for (Object* player : world().findAllWithTag("Player")) Players.push_back(player);
}

void WeaponPickup::onFrameEnd() {
  const Vec3 here = transform().position();
  const Json self = toJson(ObjectRef(&object()));
  for (const ObjectRef& ref : Players) {
    Object* player = ref.get();
    if (!player) continue;
    const float d = distance(player->transform().position(), here);
    // At exactly pickUpRange neither this test nor the one below holds, so the state stays as it
    // was.
    if (d < pickUpRange && !playerinRange) {
      playerinRange = ref;
      player->send("ItemInRange", self);
      return;
    }
    if (d > pickUpRange && playerinRange) {
      player->send("ItemOutOfRange", self);
      playerinRange = ObjectRef();
    }
  }
}

void WeaponPickup::OnPickup(ObjectRef player) {
  if (!pickupEffect.empty()) world().spawn(pickupEffect, transform().position(), Quat::identity());
  GlobalAudioPlayer::PlaySFX(SFX);
  // The weapon record lives in this component, so it is handed over before the object is
  // destroyed.
  GiveWeaponToPlayer(player);
  world().destroy(&object());
}

void WeaponPickup::GiveWeaponToPlayer(ObjectRef player) {
  if (!player) return;
  if (auto* combat = player->getComponent<PlayerCombat>()) combat->equipWeapon(weapon);
}

namespace {
void registerWeaponPickupTypes() {
  registerComponent<WeaponPickup>("WeaponPickup")
      .field<&WeaponPickup::weapon>()
      .field<&WeaponPickup::SFX>()
      .field<&WeaponPickup::pickupEffect>()
      .field<&WeaponPickup::pickUpRange>()
      .field<&WeaponPickup::Players>()
      .field<&WeaponPickup::playerinRange>()
      .op("OnPickup", &WeaponPickup::OnPickup)
      .op("GiveWeaponToPlayer", &WeaponPickup::GiveWeaponToPlayer);
}
}  // namespace
RS_REGISTER_TYPES(registerWeaponPickupTypes);

}  // namespace rs
