// PlayerCombat, items: pickups in reach, equipping a weapon, swinging it and its wear.
#include "combat/global_audio_player.h"
#include "combat/player_combat.h"
#include "combat/unit_state.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace rs {

void PlayerCombat::ItemInRange(ObjectRef item) {
  itemInRange = item;
}

void PlayerCombat::ItemOutOfRange(ObjectRef item) {
  if (itemInRange == item) itemInRange = ObjectRef();
}

void PlayerCombat::interactWithItem() {
  if (!itemInRange) return;
  fireTrigger("Pickup");
  setState(UNITSTATE::PICKUPITEM);
  SetVelocity(Vec3::zero());
  callLater("Ready", kPickupDuration);
  callLater("pickupItem", kPickupGrabDelay);
}

void PlayerCombat::pickupItem() {
  if (Object* item = itemInRange.get()) item->send("OnPickup", toJson(ObjectRef(&object())));
}

void PlayerCombat::equipWeapon(Weapon w) {
  currentWeapon = std::move(w);
  currentWeapon->damageObject.inflictor = &object();
  if (currentWeapon->playerHandTemplate.empty()) return;
  Object* bone = weaponBone ? weaponBone.get() : &object();
  currentWeapon->playerHand =
      world().spawn(currentWeapon->playerHandTemplate, bone->transform().position(),
                    bone->transform().rotation(), bone);
}

void PlayerCombat::useCurrentWeapon() {
  if (!currentWeapon) return;
  Weapon& weapon = *currentWeapon;
  setState(UNITSTATE::USEWEAPON);
  TurnToDir(currentDirection);
  SetVelocity(Vec3::zero());

  lastAttackInput = INPUTACTION::WEAPONATTACK;
  lastAttackTime = now();
  weapon.damageObject.inflictor = &object();
  lastAttack = weapon.damageObject;
  lastAttackDirection = currentDirection;

  if (!weapon.damageObject.animTrigger.empty()) fireTrigger(weapon.damageObject.animTrigger);
  if (!weapon.useSound.empty()) GlobalAudioPlayer::PlaySFX(weapon.useSound);

  const float duration = weapon.damageObject.duration;
  callLater("Ready", duration);

  if (weapon.wearsOnUse()) weapon.useWeapon();
  // A weapon worn on hit goes after the swing started with its last use, hit or miss.
  const bool lastSwing = weapon.wearsOnUse() ? weapon.timesToUse == 0 : weapon.timesToUse == 1;
  if (lastSwing) startRoutine("WeaponRemoval", WeaponRemoval(duration));
}

Routine PlayerCombat::WeaponRemoval(float delay) {
  co_await Seconds{delay};
  removeCurrentWeapon();
}

void PlayerCombat::removeCurrentWeapon() {
  if (!currentWeapon) return;
  if (currentWeapon->wearsOnUse()) GlobalAudioPlayer::PlaySFX(currentWeapon->breakSound);
  // The hand object goes at the end of the frame, so the remains can still take its place.
  if (Object* hand = currentWeapon->playerHand.get()) world().destroy(hand);
  currentWeapon->BreakWeapon();
  currentWeapon.reset();
}

}  // namespace rs
