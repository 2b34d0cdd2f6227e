// Internal: conversions between engine math and Bullet's. Never included outside this folder.
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/core/math.h"

namespace rs::bullet {

inline btVector3 toBt(const Vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline btQuaternion toBt(const Quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Vec3 fromBt(const btVector3& v) {
  return Vec3{v.x(), v.y(), v.z()};
}
inline Quat fromBt(const btQuaternion& q) {
  return Quat{q.x(), q.y(), q.z(), q.w()};
}

inline btTransform toBt(const Vec3& position, const Quat& rotation) {
  return btTransform(toBt(rotation), toBt(position));
}

}  // namespace rs::bullet
