/*
 * Places the box of a blow in the world and asks physics which colliders on the target layers it
 * touches.
 */
#include "combat/attack_box.h"

#include "platform/physics/physics.h"

namespace rs {

std::vector<Collider*> attackBoxContents(Vec3 origin, const DamageObject& attack, DIRECTION facing,
                                         float depth, LayerMask targets) {
  const Vec3 centre = origin + Vec3{0, attack.collHeight, 0} +
                      Vec3{attack.collDistance * directionValue(facing), 0, 0};
  // Half sizes: a CollSize of 1 reaches 0.5 each way.
  const Vec3 halfExtents{attack.CollSize / 2, attack.CollSize / 2, depth / 2};
  return Physics::overlapBox(centre, halfExtents, Quat::identity(), targets);
}

}  // namespace rs
