// A carried weapon: the record a weapon pickup holds and hands to the fighter that picks it
// up. It knows how it wears out (every swing, or only swings that hit), what its swing does,
// and what is left of it when it breaks.
#pragma once

#include <cstdint>
#include <string>

#include "combat/combat_types.h"
#include "platform/core/handle.h"

namespace rs {

struct Weapon {
  static constexpr int32_t kMaxUses = 1000;

  // Template of the object shown in the fighter's hand, and the copy of it made under the
  // carrier's weapon bone when the weapon is equipped.
  std::string playerHandTemplate;
  ObjectRef playerHand;
  std::string WeaponEndState;  // template of the broken remains; optional
  int32_t timesToUse = 1;      // remaining uses, 0 … kMaxUses
  DEGENERATETYPE degenerateType = DEGENERATETYPE::DEGENERATEONUSE;
  DamageObject damageObject;  // the swing
  std::string useSound;
  std::string breakSound;

  void useWeapon();
  // The carrier's hit test delivered a swing of this weapon to at least one receiver.
  void onHitSomething();
  // Leaves the broken remains where the hand object is.
  void BreakWeapon();

  bool wearsOnUse() const { return degenerateType == DEGENERATETYPE::DEGENERATEONUSE; }
};

}  // namespace rs
