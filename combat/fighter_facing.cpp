/*
 * Stateless helpers that compare positions along world x, turn a facing into a root rotation and
 * limit how far a direction turns.
 */
#include "combat/fighter_facing.h"

#include <cmath>

namespace rs {

bool isFacing(Vec3 self, DIRECTION facing, Vec3 other) {
  if (other.x > self.x) return facing == DIRECTION::Left;
  if (other.x < self.x) return facing == DIRECTION::Right;
  return false;
}

DIRECTION facingFromStickX(float x) {
  return x > 0 ? DIRECTION::Right : DIRECTION::Left;
}

Quat playerFacingRotation(DIRECTION d, Quat current) {
  // Right (-1) gives along = 1 and a look towards +z; Left (+1) gives a look towards -z.
  const float along = -static_cast<float>(static_cast<int>(d));
  if (along == 0) return current;
  return Quat::lookRotation(Vec3{0, 0, along});
}

Vec3 rotateTowards(Vec3 from, Vec3 to, float maxRadians) {
  // Rounding can carry the dot product of unit vectors past 1, where acos yields NaN.
  const float cosine = clamp(dot(from, to), -1.0f, 1.0f);
  const float angle = std::acos(cosine);
  if (angle <= maxRadians) return to;
  Vec3 axis = cross(from, to);
  if (axis.lengthSquared() < 1e-12f) axis = Vec3::up();
  return Quat::angleAxis(maxRadians * kRadToDeg, axis) * from;
}

}  // namespace rs
