// Internal: builds Bullet shapes from shape settings.
#pragma once

#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/physics/physics_world.h"

namespace rs::bullet {

// The shape centred on its own origin; the settings' centre becomes the child or object offset.
std::unique_ptr<btCollisionShape> makeShape(const ShapeSettings& settings);

// A box for queries; its collision margin shrinks for small boxes so they stay boxes.
std::unique_ptr<btCollisionShape> makeQueryBox(const Vec3& halfExtents);

bool sameShape(const ShapeSettings& a, const ShapeSettings& b);

}  // namespace rs::bullet
