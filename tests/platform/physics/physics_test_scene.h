// A small physics scene builder for tests: a floor, fighters and props in a few lines each.
#pragma once

#include "platform/physics/physics_world.h"

namespace rs::test {

inline constexpr float kStep = 0.02f;

inline Quat identity() {
  return Quat{0, 0, 0, 1};
}
inline Pose at(float x, float y, float z) {
  return Pose{Vec3{x, y, z}, identity()};
}

// Layers as assets/physics.json names them.
inline constexpr int kDefault = 0;
inline constexpr int kEnvironment = 1;
inline constexpr int kPlayer = 2;
inline constexpr int kEnemy = 3;
inline constexpr int kDestroyable = 4;

inline ColliderSettings boxShape(Vec3 halfExtents, int layer, Vec3 centre = {}) {
  ColliderSettings c;
  c.shape.kind = ShapeKind::Box;
  c.shape.halfExtents = halfExtents;
  c.shape.centre = centre;
  c.layer = layer;
  return c;
}

inline ColliderSettings sphereShape(float radius, int layer) {
  ColliderSettings c;
  c.shape.kind = ShapeKind::Sphere;
  c.shape.radius = radius;
  c.layer = layer;
  return c;
}

// An upright fighter capsule standing on its object's origin.
inline ColliderSettings fighterCapsule(int layer, float radius = 0.3f, float height = 1.8f) {
  ColliderSettings c;
  c.shape.kind = ShapeKind::Capsule;
  c.shape.radius = radius;
  c.shape.height = height;
  c.shape.centre = Vec3{0, height / 2, 0};
  c.layer = layer;
  return c;
}

inline BodySettings fighterBody() {
  BodySettings b;
  b.mass = 70;
  b.lockRotationX = b.lockRotationY = b.lockRotationZ = true;
  return b;
}

struct Fighter {
  BodyId body;
  ColliderId capsule;
};

struct TestScene {
  PhysicsWorld world{defaultPhysicsSettings()};

  // A 20 x 1 x 20 box whose top face is at y = 0, centred on x = z = 0.
  ColliderId addFloor(float halfWidth = 10) {
    return world.addCollider(boxShape({halfWidth, 0.5f, halfWidth}, kEnvironment), 0,
                             at(0, -0.5f, 0));
  }

  Fighter addFighter(Vec3 feet, int layer = kPlayer) {
    const BodyId body = world.addBody(fighterBody(), Pose{feet, identity()});
    return {body, world.addCollider(fighterCapsule(layer), body, Pose{feet, identity()})};
  }

  ColliderId addStatic(const ColliderSettings& settings, Vec3 position) {
    return world.addCollider(settings, 0, Pose{position, identity()});
  }

  void steps(int count) {
    for (int i = 0; i < count; ++i) world.step(kStep);
  }
};

}  // namespace rs::test
