// The simulation behind the physics components: rigid bodies, colliders, one fixed step at a
// time, trigger contacts and layer-filtered queries. Bullet stays behind this header; everything
// here is in engine types. Units: metres, seconds, kilograms.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/physics_settings.h"

namespace rs {

// Ids are never reused; 0 means none. Collider ids rise in creation order, which is the order
// every query returns colliders in.
using BodyId = std::uint32_t;
using ColliderId = std::uint32_t;

struct Pose {
  Vec3 position;
  Quat rotation;
};

struct BodySettings {
  float mass = 1.0f;  // kilograms; a dynamic body gets at least 0.001
  bool useGravity = true;
  // Moved only by setting its pose, never by its velocity, gravity or contacts; still pushes
  // dynamic bodies and enters triggers.
  bool isKinematic = false;
  bool lockRotationX = false;
  bool lockRotationY = false;
  bool lockRotationZ = false;
  // Sliding friction against everything it touches. Zero by default because fighters are moved
  // by written velocities, and floor friction would eat part of every written speed.
  float friction = 0.0f;

  bool operator==(const BodySettings&) const = default;
};

enum class ShapeKind { Box, Sphere, Capsule };

// Dimensions are final: the caller has already applied its object's scale.
struct ShapeSettings {
  ShapeKind kind = ShapeKind::Box;
  Vec3 centre;                         // offset from the owner's origin, in its space
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box
  float radius = 0.5f;                 // sphere, capsule
  float height = 2.0f;                 // capsule, tip to tip (caps included)
  int axis = 1;                        // capsule: 0 = x, 1 = y (upright), 2 = z

  bool operator==(const ShapeSettings&) const = default;
};

struct ColliderSettings {
  ShapeSettings shape;
  bool isTrigger = false;  // reports contacts, never pushes or is pushed
  int layer = 0;
  bool enabled = true;  // a disabled collider takes part in nothing

  bool operator==(const ColliderSettings&) const = default;
};

// World-space axis-aligned box; extents are half sizes.
struct Bounds {
  Vec3 centre;
  Vec3 extents;
};

// Whether queries see trigger colliders. Included by default: the game's queries ask "what is
// on these layers here" (attack boxes, the opponents' target search), and a trigger on a
// masked layer is there too; ground and wall probes that must see only solid ground pass
// Ignore.
enum class QueryTriggers { Include, Ignore };

struct RayHit {
  Vec3 point;
  Vec3 normal;     // unit length, facing the ray
  float distance;  // from the origin along the ray, metres
  ColliderId collider;
};

// A contact that began in the last step between a trigger and another collider (`a` < `b`;
// either or both may be triggers).
struct ContactPair {
  ColliderId a;
  ColliderId b;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(const PhysicsSettings& settings = defaultPhysicsSettings());
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  const PhysicsLayers& layers() const;
  Vec3 gravity() const;
  void setGravity(Vec3 gravity);

  // --- bodies. Calls with an unknown id do nothing and read as zero.
  BodyId addBody(const BodySettings& settings, const Pose& pose);
  // Its colliders stay, as static colliders at the body's last pose.
  void removeBody(BodyId body);
  void setBodySettings(BodyId body, const BodySettings& settings);
  Pose bodyPose(BodyId body) const;
  // Moves the body at once. A dynamic body keeps its velocity; a kinematic body is swept, so
  // what it moves into is pushed aside.
  void setBodyPose(BodyId body, const Pose& pose);
  Vec3 velocity(BodyId body) const;  // metres per second
  void setVelocity(BodyId body, Vec3 velocity);

  // --- colliders. A collider with a body moves with it (a solid one is part of the body's
  // shape); without a body it stays where `ownerPose` puts it.
  ColliderId addCollider(const ColliderSettings& settings, BodyId body, const Pose& ownerPose);
  void removeCollider(ColliderId collider);
  // Cheap when nothing changed, so callers may push their settings every step.
  void setColliderSettings(ColliderId collider, const ColliderSettings& settings);
  // Moves a collider onto a body, or off it with body 0 (then it stays at `ownerPose`).
  void setColliderBody(ColliderId collider, BodyId body, const Pose& ownerPose);
  // The owner's pose, for a collider without a body (ignored for one with a body).
  void setColliderPose(ColliderId collider, const Pose& ownerPose);
  Bounds colliderBounds(ColliderId collider) const;
  BodyId colliderBody(ColliderId collider) const;
  bool hasCollider(ColliderId collider) const;

  // --- simulation
  // Exactly one step of `dt` seconds, then the trigger contacts that began in it.
  void step(float dt);
  // Contacts that began in the last step, sorted by (a, b). A contact counts while the two
  // overlap, both are enabled, their layers touch, and at least one of them has a body (two
  // static colliders never report); a body's own colliders never report against each other.
  const std::vector<ContactPair>& contactsBegun() const;

  // --- queries, each filtered by `mask` and returning colliders sorted by id (creation order).
  std::vector<ColliderId> overlapBox(Vec3 centre, Vec3 halfExtents, Quat rotation, LayerMask mask,
                                     QueryTriggers triggers = QueryTriggers::Include);
  std::vector<ColliderId> overlapSphere(Vec3 centre, float radius, LayerMask mask,
                                        QueryTriggers triggers = QueryTriggers::Include);
  // True when the capsule whose cap centres are `start` and `end` overlaps any collider.
  bool checkCapsule(Vec3 start, Vec3 end, float radius, LayerMask mask,
                    QueryTriggers triggers = QueryTriggers::Include);
  // The nearest hit within `maxDistance` along `direction` (any length but zero); colliders
  // that contain the origin are not hit.
  std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                QueryTriggers triggers = QueryTriggers::Include);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace rs
