// The box an attack reaches: every fighter delivers its blows through the same shape, a cube of
// the attack's `CollSize` raised by its `collHeight` and pushed `collDistance` along the way the
// fighter faces, as deep (world z) as the fighter's hit range.
#pragma once

#include <vector>

#include "combat/combat_types.h"
#include "platform/core/math.h"
#include "platform/physics/physics_layers.h"

namespace rs {

class Collider;

// The colliders on `targets` inside the box of `attack` thrown from `origin` (the fighter's root)
// towards `facing`; one entry per collider, so a body with two colliders in reach is listed twice.
std::vector<Collider*> attackBoxContents(Vec3 origin, const DamageObject& attack, DIRECTION facing,
                                         float depth, LayerMask targets);

}  // namespace rs
