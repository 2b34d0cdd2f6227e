/*
 * Mirrors the scene's RigidBody and Collider components in a PhysicsWorld and carries changes both
 * ways. A component that joins gets a simulation id and remembers the settings, pose and change
 * stamp last exchanged; later pushes compare against these and send only differences. A step
 * pushes, simulates, pulls poses back and then calls hooks, while a query pushes what its mask can
 * see and maps the ids found back to components through byId_. The lists hold plain pointers, so a
 * component has to leave through remove before it goes.
 */
#include "platform/physics/physics_system.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace rs {

namespace {

constexpr const char* kSettingsAsset = "physics.json";

// Every way of failing ends in the default settings, so the caller needs no error path. After a
// failed parse load.settings already holds them. The explicit move is needed because a member of a
// local is not moved implicitly on return.
PhysicsSettings loadSettings(World& world) {
  if (!world.resources().find(kSettingsAsset)) {
    logError(std::string(kSettingsAsset) +
             ": not found under the asset roots; using the built-in layers");
    return defaultPhysicsSettings();
  }
  const std::optional<std::string> text = world.resources().readText(kSettingsAsset);
  if (!text) return defaultPhysicsSettings();  // readText has logged why
  const JsonText data = readJsonText(*text, kSettingsAsset);
  if (!data) {
    logError(data.error + "; using the built-in layers");
    return defaultPhysicsSettings();
  }
  PhysicsSettingsLoad load = parsePhysicsSettings(data.value, kSettingsAsset);
  if (!load.ok()) logError(load.error + "; using the built-in layers");
  return std::move(load.settings);
}

// Exact comparison is enough here: the synced values are copies of what the transform returned, so
// an untouched transform compares equal.
bool same(const Vec3& a, const Vec3& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool same(const Quat& a, const Quat& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

Pose poseOf(const Object& object) {
  const Transform& t = object.transform();
  return {t.position(), t.rotation()};
}

// The system the last lookup found, asked for many times a frame; a system lets go of it when
// it goes, so it never points at one that has gone.
PhysicsSystem* lastFound = nullptr;
// Means something only while lastFound is set; the destructor clears lastFound alone, and the
// lookup tests that first.
const World* lastFoundIn = nullptr;

}  // namespace

// The world takes over the gravity from the settings at once. Otherwise the first pushChanges
// would see a difference and overwrite the configured gravity with the world's own.
PhysicsSystem::PhysicsSystem(World& world) : world_(world), physics_(loadSettings(world)) {
  world_.setGravity(physics_.gravity());
}

PhysicsSystem::~PhysicsSystem() {
  if (lastFound == this) lastFound = nullptr;
  // Components that outlive the system (not the case in a normal world shutdown) let go.
  for (RigidBody* b : bodies_) b->system_ = nullptr;
  for (Collider* c : colliders_) c->system_ = nullptr;
}

// The cache holds one world, so code that alternates between two worlds takes the slower lookup at
// each switch but still gets the right system.
PhysicsSystem& PhysicsSystem::of(World& world) {
  if (lastFound && lastFoundIn == &world) return *lastFound;
  PhysicsSystem* found = world.system<PhysicsSystem>();
  if (!found) {
    auto system = std::make_unique<PhysicsSystem>(world);
    found = system.get();
    world.addSystem(std::move(system));
  }
  lastFound = found;
  lastFoundIn = &world;
  return *found;
}

// ---------------------------------------------------------------------------------------------
// Joining and leaving

void PhysicsSystem::add(RigidBody& body) {
  // A second call does nothing; it would otherwise make another simulation body and lose the id of
  // the first.
  if (body.system_) return;
  const Pose pose = poseOf(body.object());
  body.system_ = this;
  body.pushedSettings_ = body.settings();
  body.bodyId_ = physics_.addBody(body.pushedSettings_, pose);
  // Restores the speed that remove saved, so a body that leaves at (0, 0, 5) and joins again
  // carries on at (0, 0, 5).
  physics_.setVelocity(body.bodyId_, body.heldVelocity_);
  body.syncedPosition_ = pose.position;
  body.syncedRotation_ = pose.rotation;
  body.syncedStamp_ = Transform::latestChangeStamp();
  bodies_.push_back(&body);
  // Colliders on the same object that joined earlier have been standing alone; the body takes them
  // over here. The collider version of add searches bodies_ for the opposite case, so the two may
  // join in either order.
  for (Collider* c : colliders_) {
    if (!c->body_ && &c->object() == &body.object()) {
      c->body_ = &body;
      physics_.setColliderBody(c->colliderId_, body.bodyId_, pose);
    }
  }
}

void PhysicsSystem::remove(RigidBody& body) {
  if (body.system_ != this) return;
  // Has to be read before removeBody, after which the id is unknown and the velocity would come
  // back as zero.
  body.heldVelocity_ = physics_.velocity(body.bodyId_);
  const Pose pose = poseOf(body.object());
  // The body's colliders stay in the simulation as static ones at the object's present pose. Their
  // synced pose is set to match, because from now on pushCollider compares against it instead of
  // leaving the pose to the body.
  for (Collider* c : colliders_) {
    if (c->body_ != &body) continue;
    c->body_ = nullptr;
    physics_.setColliderBody(c->colliderId_, 0, pose);
    c->syncedPosition_ = pose.position;
    c->syncedRotation_ = pose.rotation;
  }
  physics_.removeBody(body.bodyId_);
  std::erase(bodies_, &body);
  body.system_ = nullptr;
  body.bodyId_ = 0;
}

void PhysicsSystem::add(Collider& collider) {
  if (collider.system_) return;
  RigidBody* body = nullptr;
  for (RigidBody* b : bodies_) {
    if (&b->object() == &collider.object()) {
      body = b;
      break;
    }
  }
  const Pose pose = poseOf(collider.object());
  collider.system_ = this;
  collider.body_ = body;
  collider.pushedInputs_ = collider.settingsInputs();
  collider.pushedSettings_ = collider.settings();
  // Id 0 stands for no body, which makes the collider stand alone at the given pose.
  collider.colliderId_ =
      physics_.addCollider(collider.pushedSettings_, body ? body->bodyId_ : 0, pose);
  collider.syncedPosition_ = pose.position;
  collider.syncedRotation_ = pose.rotation;
  collider.syncedStamp_ = Transform::latestChangeStamp();
  colliders_.push_back(&collider);
  byId_[collider.colliderId_] = &collider;
  // The cached lists were built without this collider, and queries would not push its changes.
  sights_.clear();
}

void PhysicsSystem::remove(Collider& collider) {
  if (collider.system_ != this) return;
  physics_.removeCollider(collider.colliderId_);
  byId_.erase(collider.colliderId_);
  std::erase(colliders_, &collider);
  // The cached lists may hold a pointer to this collider, so they go before it can be destroyed.
  sights_.clear();
  collider.system_ = nullptr;
  collider.body_ = nullptr;
  collider.colliderId_ = 0;
}

Vec3 PhysicsSystem::velocity(const RigidBody& body) const {
  return physics_.velocity(body.bodyId_);
}

void PhysicsSystem::setVelocity(RigidBody& body, Vec3 velocity) {
  physics_.setVelocity(body.bodyId_, velocity);
  // Tells pushBody to keep this speed if the game also moves the body before the next step;
  // pullBodies clears the mark.
  body.velocityWritten_ = true;
}

// The body goes first because the simulation places an attached collider relative to its body.
// Both pushes run outside any step, so the answer includes changes made since the last one.
Bounds PhysicsSystem::bounds(const Collider& collider) {
  if (collider.body_) pushBody(*collider.body_, true);
  pushCollider(collider);
  return physics_.colliderBounds(collider.colliderId_);
}

// ---------------------------------------------------------------------------------------------
// Keeping the simulation and the scene in step

void PhysicsSystem::pushBodySettings(RigidBody& body) {
  const BodySettings settings = body.settings();
  if (settings == body.pushedSettings_) return;
  physics_.setBodySettings(body.bodyId_, settings);
  body.pushedSettings_ = settings;
}

void PhysicsSystem::pushBody(RigidBody& body, bool settingsToo) {
  const Transform& t = body.object().transform();
  // Stamps give a quick first test: with a synced stamp of 40, a transform stamped 43 may have
  // moved and one stamped 38 has not.
  const bool mayHaveMoved = t.worldChangeStamp() > body.syncedStamp_;
  // Settings go ahead of the pose because setBodyPose acts differently for a kinematic body and
  // must see the current flag.
  if (settingsToo || mayHaveMoved) pushBodySettings(body);
  if (!mayHaveMoved) return;
  // Recorded even when the pose turns out equal, as after a change of scale alone, so the same
  // change is not examined again.
  body.syncedStamp_ = Transform::latestChangeStamp();
  const Vec3 position = t.position();
  const Quat rotation = t.rotation();
  // Only a change of position counts as a teleport; a body that was merely turned gets its new
  // rotation and keeps its speed.
  const bool moved = !same(position, body.syncedPosition_);
  if (!moved && same(rotation, body.syncedRotation_)) return;
  physics_.setBodyPose(body.bodyId_, {position, rotation});
  // A teleport leaves no speed behind, unless the game has just set one.
  if (moved && !body.isKinematic && !body.velocityWritten_) physics_.setVelocity(body.bodyId_, {});
  body.syncedPosition_ = position;
  body.syncedRotation_ = rotation;
}

void PhysicsSystem::pushCollider(const Collider& collider) {
  // The transform gives the pose and the scale; the fields, the layer and the shape's own
  // fields give the rest. Fields are written directly by game code, so they are compared.
  const Transform& t = collider.object().transform();
  const bool transformChanged = t.worldChangeStamp() > collider.syncedStamp_;
  const Collider::SettingsInputs inputs = collider.settingsInputs();
  // The inputs are compared first so that the full settings are worked out only when something
  // feeding them may have changed. The second comparison then spares the simulation a change that
  // made no difference.
  if (transformChanged || !(inputs == collider.pushedInputs_)) {
    collider.pushedInputs_ = inputs;
    const ColliderSettings settings = collider.settings();
    if (!(settings == collider.pushedSettings_)) {
      physics_.setColliderSettings(collider.colliderId_, settings);
      collider.pushedSettings_ = settings;
    }
  }
  if (!transformChanged) return;
  collider.syncedStamp_ = Transform::latestChangeStamp();
  // An attached collider is placed by its body, and setColliderPose would ignore it. Its scale has
  // already been handled through the settings above.
  if (collider.body_) return;
  const Pose pose = poseOf(collider.object());
  if (same(pose.position, collider.syncedPosition_) &&
      same(pose.rotation, collider.syncedRotation_))
    return;
  physics_.setColliderPose(collider.colliderId_, pose);
  collider.syncedPosition_ = pose.position;
  collider.syncedRotation_ = pose.rotation;
}

void PhysicsSystem::pushChanges(PushFor purpose, LayerMask seen) {
  if (!same(world_.gravity(), physics_.gravity())) physics_.setGravity(world_.gravity());
  // Every body read at the last push is in step with transforms stamped up to then, so when no
  // transform has changed since, no body needs looking at for its pose.
  const uint64_t latest = Transform::latestChangeStamp();
  const bool anyTransformChanged = latest != pushedStamp_;
  pushedStamp_ = latest;
  const bool step = purpose == PushFor::Step;
  // A step visits the bodies even when no transform changed, because their settings are plain
  // fields whose writes leave no stamp.
  if (step || anyTransformChanged)
    for (RigidBody* b : bodies_) pushBody(*b, step);
  if (step) {
    for (Collider* c : colliders_) pushCollider(*c);
    return;
  }
  for (Collider* c : collidersInSight(seen)) {
    // The cached list can be wider than needed, since an earlier push may have moved a collider
    // off its old simulation layer. Both layers count: an object moved from Enemy to Player must
    // be pushed for a query of Enemy too, or the simulation would still report it there.
    if (!seen.contains(c->object().layer()) && !seen.contains(c->pushedSettings_.layer))
      continue;  // out of this query's sight, in the game and in the simulation
    pushCollider(*c);
  }
}

// The result refers into sights_, so it holds only until the next call that adds or clears a list.
// pushChanges can loop over it because pushCollider leaves sights_ alone.
const std::vector<Collider*>& PhysicsSystem::collidersInSight(LayerMask seen) {
  // A collider's simulation layer only ever becomes its object's layer, so while no object
  // changes layer one left out stays out of sight.
  if (sightsLayerChanges_ != world_.layerChanges()) {
    sights_.clear();
    sightsLayerChanges_ = world_.layerChanges();
  }
  for (const Sight& sight : sights_)
    if (sight.seen.bits == seen.bits) return sight.colliders;
  constexpr size_t kMostMasksKept = 16;  // queries use a handful; a flood of masks starts over
  if (sights_.size() >= kMostMasksKept) sights_.clear();
  Sight& sight = sights_.emplace_back(Sight{seen, {}});
  for (Collider* c : colliders_)
    if (seen.contains(c->object().layer()) || seen.contains(c->pushedSettings_.layer))
      sight.colliders.push_back(c);
  return sight.colliders;
}

void PhysicsSystem::pullBodies() {
  for (RigidBody* b : bodies_) {
    // Cleared for kinematic bodies too: the protection of a written velocity lasts until the end
    // of one step.
    b->velocityWritten_ = false;
    // The game moves kinematic bodies, so their transforms are the source and nothing is written
    // back.
    if (b->isKinematic) continue;
    const Pose pose = physics_.bodyPose(b->bodyId_);
    Transform& t = b->object().transform();
    // A body locked on every axis never turns; its rotation stays the game's.
    if (b->lockRotationX && b->lockRotationY && b->lockRotationZ) {
      t.setPosition(pose.position);
    } else {
      t.setPose(pose.position, pose.rotation);
    }
    // Read back: a parented transform may round, and that must not look like a teleport.
    b->syncedPosition_ = t.position();
    b->syncedRotation_ = t.rotation();
    // Taken after the writes above, so the next push does not mistake them for a move made by the
    // game.
    b->syncedStamp_ = Transform::latestChangeStamp();
  }
}

// Poses are pulled before the hooks run, so a hook sees objects where the step left them. What a
// hook changes reaches the simulation at the next push.
void PhysicsSystem::onPhysicsStep(double dt) {
  pushChanges(PushFor::Step);
  physics_.step(static_cast<float>(dt));
  pullBodies();
  callTriggerHooks();
}

// ---------------------------------------------------------------------------------------------
// Trigger hooks

namespace {

// A hook may add or remove components, which would upset a loop over the live list, so references
// are gathered first and each is resolved just before its call. A component added by a hook is not
// told of this contact.
void notifyObject(Object& object, const ComponentRef& other) {
  std::vector<ComponentRef> targets;
  targets.reserve(object.components().size());
  for (const auto& c : object.components()) targets.emplace_back(c.get());
  for (const ComponentRef& ref : targets) {
    Component* target = ref.get();
    Component* otherCollider = other.get();
    // An earlier hook destroyed the other collider, so there is nothing left to report to the
    // remaining components.
    if (!otherCollider) return;
    // Tested again for each component because the hook before it may have disabled it or marked
    // the object for destruction.
    if (!target || !target->isActiveAndEnabled() || object.destroyPending()) continue;
    target->onTrigger(*otherCollider);
  }
}

}  // namespace

void PhysicsSystem::callTriggerHooks() {
  // Hooks may add or remove colliders, so the pairs are copied and each id looked up afresh.
  const std::vector<ContactPair> begun = physics_.contactsBegun();
  for (const ContactPair& pair : begun) {
    auto a = byId_.find(pair.a);
    auto b = byId_.find(pair.b);
    // A hook for an earlier pair may have removed one of these colliders; the pair is then dropped
    // for both sides.
    if (a == byId_.end() || b == byId_.end()) continue;
    // Both references are made before any hook runs, because hooks on the first object may destroy
    // the second collider or the first.
    const ComponentRef first(a->second);
    const ComponentRef second(b->second);
    Object& firstObject = a->second->object();
    Object& secondObject = b->second->object();
    notifyObject(firstObject, second);
    notifyObject(secondObject, first);
  }
}

// ---------------------------------------------------------------------------------------------
// Queries

std::vector<Collider*> PhysicsSystem::toColliders(const std::vector<ColliderId>& ids) const {
  std::vector<Collider*> out;
  out.reserve(ids.size());
  for (ColliderId id : ids) {
    if (auto it = byId_.find(id); it != byId_.end()) out.push_back(it->second);
  }
  // Ids cannot stand in for the serial here: a collider that leaves and joins again gets a new,
  // higher id while its component keeps its age.
  std::sort(out.begin(), out.end(),
            [](const Collider* x, const Collider* y) { return x->serial() < y->serial(); });
  return out;
}

std::vector<Collider*> PhysicsSystem::overlapBox(Vec3 centre, Vec3 halfExtents, Quat rotation,
                                                 LayerMask mask, QueryTriggers triggers) {
  // The push uses the query's own mask, so changes on layers it cannot see wait for a later push.
  pushChanges(PushFor::Query, mask);
  return toColliders(physics_.overlapBox(centre, halfExtents, rotation, mask, triggers));
}

std::vector<Collider*> PhysicsSystem::overlapSphere(Vec3 centre, float radius, LayerMask mask,
                                                    QueryTriggers triggers) {
  pushChanges(PushFor::Query, mask);
  return toColliders(physics_.overlapSphere(centre, radius, mask, triggers));
}

// Needs only a yes or no, so no ids are mapped back to components.
bool PhysicsSystem::checkCapsule(Vec3 start, Vec3 end, float radius, LayerMask mask,
                                 QueryTriggers triggers) {
  pushChanges(PushFor::Query, mask);
  return physics_.checkCapsule(start, end, radius, mask, triggers);
}

std::optional<RaycastHit> PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers) {
  pushChanges(PushFor::Query, mask);
  const std::optional<RayHit> hit =
      physics_.raycast(origin, direction, maxDistance, mask, triggers);
  if (!hit) return std::nullopt;
  auto it = byId_.find(hit->collider);
  // A hit without a registered component is reported as no hit, so a returned RaycastHit has its
  // collider set.
  if (it == byId_.end()) return std::nullopt;
  return RaycastHit{hit->point, hit->normal, hit->distance, it->second};
}

}  // namespace rs
