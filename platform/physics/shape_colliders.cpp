/*
 * Turns each collider component's fields and its object's scale into the final dimensions the
 * simulation takes. Every shape scales its centre per axis, while sizes go through abs, so a
 * negative size field acts like a positive one.
 */
#include "platform/physics/shape_colliders.h"

#include <algorithm>
#include <cmath>

namespace rs {

namespace {

Vec3 scaled(Vec3 v, Vec3 scale) {
  return Vec3{v.x * scale.x, v.y * scale.y, v.z * scale.z};
}

// Any axis other than 0 or 2 reads y, the upright default.
float axisOf(Vec3 v, int axis) {
  return axis == 0 ? v.x : axis == 2 ? v.z : v.y;
}

}  // namespace

ShapeSettings CapsuleCollider::shape(Vec3 scale) const {
  ShapeSettings s;
  s.kind = ShapeKind::Capsule;
  s.axis = std::clamp(axis, 0, 2);
  s.centre = scaled(centre, scale);
  // Round across the axis: the wider of the two other scales sets the radius.
  const float across = s.axis == 0   ? std::max(scale.y, scale.z)
                       : s.axis == 2 ? std::max(scale.x, scale.y)
                                     : std::max(scale.x, scale.z);
  // With axis 1, radius 0.5, height 2 and scale (2, 3, 1), across is 2, so the radius becomes 1
  // and the height 6.
  s.radius = std::abs(radius) * across;
  s.height = std::abs(height) * axisOf(scale, s.axis);
  return s;
}

Collider::ShapeFields CapsuleCollider::shapeFields() const {
  return {{radius, height, 0}, axis};
}

ShapeSettings BoxCollider::shape(Vec3 scale) const {
  ShapeSettings s;
  s.kind = ShapeKind::Box;
  s.centre = scaled(centre, scale);
  const Vec3 full = scaled(size, scale);
  s.halfExtents = Vec3{std::abs(full.x) / 2, std::abs(full.y) / 2, std::abs(full.z) / 2};
  return s;
}

Collider::ShapeFields BoxCollider::shapeFields() const {
  return {size, 0};
}

ShapeSettings SphereCollider::shape(Vec3 scale) const {
  ShapeSettings s;
  s.kind = ShapeKind::Sphere;
  s.centre = scaled(centre, scale);
  // A sphere stays round under uneven scale: the largest of the three factors sizes it.
  s.radius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
  return s;
}

Collider::ShapeFields SphereCollider::shapeFields() const {
  return {{radius, 0, 0}, 0};
}

}  // namespace rs
