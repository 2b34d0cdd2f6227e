// Turning world offsets on the ring floor into stick directions. The camera looks along world
// -z: the stick's right is world -x and pushing it up walks into the ring, towards world -z.
#pragma once

#include "platform/core/math.h"

namespace rs::ring {

// The stick x that walks towards a point `dx` away along world x (dx = target x - own x).
inline float stickXToward(float dx) {
  return dx > 0 ? -1.0f : 1.0f;
}
// The stick y that walks towards a point `dz` away along world z.
inline float stickYToward(float dz) {
  return dz > 0 ? -1.0f : 1.0f;
}
// Which way along world x a point `dx` away lies: +1, -1, or 0 when level.
inline int sideOf(float dx) {
  return dx > 0 ? 1 : dx < 0 ? -1 : 0;
}

// The stick that walks straight towards `to` from `from`, with no push along an axis on which
// the two are already within `slack` metres.
inline Vec2 stickToward(Vec3 from, Vec3 to, float slack) {
  const Vec3 d = to - from;
  Vec2 stick;
  if (d.x > slack || d.x < -slack) stick.x = stickXToward(d.x);
  if (d.z > slack || d.z < -slack) stick.y = stickYToward(d.z);
  return stick;
}

}  // namespace rs::ring
