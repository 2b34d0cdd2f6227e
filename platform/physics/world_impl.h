// Internal: the records behind PhysicsWorld's ids, shared by its source files.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/physics_world.h"

namespace rs {

namespace bullet {

// What a Bullet object's user index says its user pointer is.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

struct BodyRecord;

struct ColliderRecord {
  ColliderId id = 0;
  ColliderSettings settings;
  BodyRecord* body = nullptr;
  Pose ownerPose;  // used while there is no body
  std::unique_ptr<btCollisionShape> shape;
  // The collider's own Bullet object: a static collider, or a trigger (which rides on its body
  // but never joins the body's shape). Null for a solid part of a body.
  std::unique_ptr<btCollisionObject> object;
  bool inWorld = false;

  bool solidPartOfBody() const { return body && !settings.isTrigger; }
  bool live() const { return settings.enabled; }
};

struct BodyRecord {
  BodyId id = 0;
  BodySettings settings;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  std::vector<ColliderRecord*> parts;      // compound children, in child order
  std::vector<ColliderRecord*> colliders;  // every collider attached, in id order
  bool inWorld = false;
};

}  // namespace bullet

struct PhysicsWorld::Impl {
  explicit Impl(const PhysicsSettings& settings);
  ~Impl();

  bullet::BodyRecord* body(BodyId id) const;
  bullet::ColliderRecord* collider(ColliderId id) const;
  // The collider a Bullet hit refers to; `childIndex` matters for a body's compound shape.
  bullet::ColliderRecord* resolve(const btCollisionObject* object, int childIndex) const;

  btTransform colliderTransform(const bullet::ColliderRecord& c) const;
  void rebuildBody(bullet::BodyRecord& b);
  void refreshStandalone(bullet::ColliderRecord& c);
  void detach(bullet::ColliderRecord& c);
  void placeRiders(bullet::BodyRecord& b);
  void applyBodySettings(bullet::BodyRecord& b);
  void updateBoundsIfMoved();
  void findContactsBegun();

  PhysicsSettings settings;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;

  std::map<BodyId, std::unique_ptr<bullet::BodyRecord>> bodies;
  std::map<ColliderId, std::unique_ptr<bullet::ColliderRecord>> colliders;
  BodyId nextBody = 1;
  ColliderId nextCollider = 1;
  bool boundsStale = true;

  std::vector<std::pair<ColliderId, ColliderId>> touching;  // sorted, a < b
  std::vector<ContactPair> begun;
};

}  // namespace rs
