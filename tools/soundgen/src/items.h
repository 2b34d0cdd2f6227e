#pragma once
// Things in the ring: weapons, breakable props, pickups and thrown energy.
#include "rng.h"
#include "signal.h"

namespace rs::soundgen {

enum class ItemSound {
  WeaponHitWood,     // a bat or club landing
  WeaponHitMetal,    // a pipe landing: a short clang
  WeaponBreak,       // a wooden weapon snapping on its last use
  PropHit,           // a crate knocked
  PropBreak,         // a crate smashed to pieces
  PickupItem,        // a weapon taken from the floor
  PickupHealth,      // health restored
  ProjectileLaunch,  // an energy blast released
  ProjectileHit,     // the blast landing
};

Mono renderItem(ItemSound sound, Rng& rng);

}  // namespace rs::soundgen
