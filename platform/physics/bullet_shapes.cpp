/*
 * Turns shape settings into Bullet shapes owned by the caller, and compares settings to tell
 * whether two describe the same shape. Sizes are made non-negative on the way in. The settings'
 * centre takes no part in building, yet it does count in the comparison.
 */
#include "platform/physics/bullet_shapes.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/bullet_convert.h"

namespace rs::bullet {

namespace {

// Bullet rounds box corners by the margin; keep it well under the box's smallest half size.
std::unique_ptr<btCollisionShape> makeBox(const Vec3& halfExtents) {
  // Negative half sizes count as positive, so the smallest axis is a true minimum.
  const btVector3 half = toBt(halfExtents).absolute();
  auto box = std::make_unique<btBoxShape>(half);
  const btScalar smallest = half[half.minAxis()];
  // A smallest half size of 0.1 gives a margin of 0.025; from 0.16 upwards the margin stays at
  // 0.04.
  box->setMargin(std::min(btScalar(0.04), smallest * btScalar(0.25)));
  return box;
}

// The height includes both caps: height 2 with radius 0.5 leaves a straight part of 1. A height
// below twice the radius leaves 0, which is a sphere of that radius. Any axis other than 0 or 2
// means y.
std::unique_ptr<btCollisionShape> makeCapsule(float radius, float height, int axis) {
  const btScalar r = std::max(radius, 0.0f);
  // Bullet's height is the straight part between the two cap centres.
  const btScalar straight = std::max(height - 2.0f * r, 0.0f);
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, straight);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, straight);
    default:
      return std::make_unique<btCapsuleShape>(r, straight);
  }
}

}  // namespace

std::unique_ptr<btCollisionShape> makeShape(const ShapeSettings& settings) {
  switch (settings.kind) {
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(std::max(settings.radius, 0.0f));
    case ShapeKind::Capsule:
      return makeCapsule(settings.radius, settings.height, settings.axis);
    case ShapeKind::Box:
      break;
  }
  return makeBox(settings.halfExtents);
}

std::unique_ptr<btCollisionShape> makeQueryBox(const Vec3& halfExtents) {
  return makeBox(halfExtents);
}

// Compares exactly, without tolerance, and only the fields the kind uses, so a changed radius on a
// box makes no difference.
bool sameShape(const ShapeSettings& a, const ShapeSettings& b) {
  auto same = [](const Vec3& u, const Vec3& v) { return u.x == v.x && u.y == v.y && u.z == v.z; };
  if (a.kind != b.kind || !same(a.centre, b.centre)) return false;
  switch (a.kind) {
    case ShapeKind::Box:
      return same(a.halfExtents, b.halfExtents);
    case ShapeKind::Sphere:
      return a.radius == b.radius;
    case ShapeKind::Capsule:
      return a.radius == b.radius && a.height == b.height && a.axis == b.axis;
  }
  return false;
}

}  // namespace rs::bullet
