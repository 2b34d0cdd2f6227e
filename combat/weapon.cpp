/*
 * Counts down a weapon's uses, swaps in the breaking sound for the last one and spawns the
 * remains.
 */
#include "combat/weapon.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

void Weapon::useWeapon() {
  // A spent weapon stays at 0, and a count set too high in the data is cut down: 5000 becomes
  // 1000.
  timesToUse = std::clamp(timesToUse - 1, 0, kMaxUses);
}

void Weapon::onHitSomething() {
  // Wear comes first, so a hit that takes the count from 2 to 1 already puts the breaking sound in
  // place.
  if (degenerateType == DEGENERATETYPE::DEGENERATEONHIT) useWeapon();
  // The last use sounds like breaking.
  if (timesToUse == 1) damageObject.hitSFX = breakSound;
}

void Weapon::BreakWeapon() {
  // Must run while the hand object still exists, since its position is where the remains appear.
  if (WeaponEndState.empty() || !playerHand) return;
  world().spawn(WeaponEndState, playerHand->transform().position(), Quat::identity());
}

namespace {
// After the attack record it holds (rank 10).
void registerWeaponRecord() {
  registerRecord<Weapon>("Weapon")
      .field<&Weapon::playerHandTemplate>()
      .field<&Weapon::playerHand>()
      .field<&Weapon::WeaponEndState>()
      .field<&Weapon::timesToUse>()
      .field<&Weapon::degenerateType>()
      .field<&Weapon::damageObject>()
      .field<&Weapon::useSound>()
      .field<&Weapon::breakSound>()
      .op("useWeapon", &Weapon::useWeapon)
      .op("onHitSomething", &Weapon::onHitSomething)
      .op("BreakWeapon", &Weapon::BreakWeapon);
}
}  // namespace
RS_REGISTER_TYPES(registerWeaponRecord);

}  // namespace rs
