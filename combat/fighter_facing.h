// How a player fighter faces along the fight's one horizontal axis (world x): which side an
// object is on, the root rotation that goes with a facing, and the capped turn towards it.
#pragma once

#include "combat/combat_types.h"
#include "platform/core/math.h"

namespace rs {

// True when `other` lies strictly on the side of `self` that `facing` points to along world
// x. Level in x is never faced, and a facing of 0 (no horizontal input yet) faces nothing.
bool isFacing(Vec3 self, DIRECTION facing, Vec3 other);

// The facing a horizontal stick value asks for: pushing right (screen right, world -x) faces
// Right (-1), pushing left faces Left (+1). Only meaningful for a non-zero x.
DIRECTION facingFromStickX(float x);

// A player root facing `d` looks along (0, 0, -d). Direction 0 has no rotation of its own, so
// `current` is kept.
Quat playerFacingRotation(DIRECTION d, Quat current);

// Unit vector `from` turned towards unit vector `to` by at most `maxRadians`. An exact
// about-turn goes round world up, so the turn is the same every time.
Vec3 rotateTowards(Vec3 from, Vec3 to, float maxRadians);

}  // namespace rs
