// The engine system that runs the physics world inside the frame: at each physics step (after
// the components' own step hooks) it pushes transform and field changes into the simulation,
// makes exactly one step, writes the bodies' poses back to their transforms and calls the
// trigger hooks. Queries go through it too (see physics.h), each seeing the scene as it is.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/physics/physics_world.h"

namespace rs {

class World;
class RigidBody;
class Collider;

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;  // metres from the ray's origin
  Collider* collider = nullptr;
};

class PhysicsSystem : public EngineSystem {
 public:
  // Reads layers and gravity from the asset "physics.json" (a broken file is logged and the
  // built-in settings are used).
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;

  // The world's physics system, added on first use.
  static PhysicsSystem& of(World& world);

  void onPhysicsStep(double dt) override;

  // Queries; colliders come in the order their components were made.
  std::vector<Collider*> overlapBox(Vec3 centre, Vec3 halfExtents, Quat rotation, LayerMask mask,
                                    QueryTriggers triggers);
  std::vector<Collider*> overlapSphere(Vec3 centre, float radius, LayerMask mask,
                                       QueryTriggers triggers);
  bool checkCapsule(Vec3 start, Vec3 end, float radius, LayerMask mask, QueryTriggers triggers);
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                    QueryTriggers triggers);

  // For RigidBody and Collider: joining and leaving the simulation.
  void add(RigidBody& body);
  void remove(RigidBody& body);
  void add(Collider& collider);
  void remove(Collider& collider);
  Vec3 velocity(const RigidBody& body) const;
  void setVelocity(RigidBody& body, Vec3 velocity);
  Bounds bounds(const Collider& collider);

  PhysicsWorld& simulation() { return physics_; }

 private:
  // Before a step everything is pushed; before a query only what can change its answer: a
  // body's settings do not (they wait for the step unless the body moved), nor does a collider
  // on a layer the query does not see, before or after the change.
  enum class PushFor { Step, Query };
  void pushChanges(PushFor purpose, LayerMask seen = kAllLayers);
  // The colliders a query seeing `seen` may have to push, in the order they joined: those on a
  // seen layer in the game or in the simulation when the list was made. Kept per mask until an
  // object changes layer or a collider joins or leaves.
  const std::vector<Collider*>& collidersInSight(LayerMask seen);
  void pushBody(RigidBody& body, bool settingsToo);
  void pushBodySettings(RigidBody& body);
  void pushCollider(const Collider& collider);
  void pullBodies();
  void callTriggerHooks();
  std::vector<Collider*> toColliders(const std::vector<ColliderId>& ids) const;

  World& world_;
  PhysicsWorld physics_;
  std::vector<RigidBody*> bodies_;    // in the order they joined
  std::vector<Collider*> colliders_;  // in the order they joined
  std::unordered_map<ColliderId, Collider*> byId_;
  uint64_t pushedStamp_ = 0;  // the latest transform change when the bodies were last pushed
  struct Sight {
    LayerMask seen;
    std::vector<Collider*> colliders;
  };
  std::vector<Sight> sights_;
  uint64_t sightsLayerChanges_ = 0;  // the world's layer changes when sights_ was last valid
};

}  // namespace rs
