/*
 * Runs a Bullet dynamics world behind plain ids, with records that own the Bullet objects. Solid
 * colliders of a body are merged into one compound shape on its rigid body, while other live
 * colliders get a static collision object of their own. Whatever alters that arrangement goes
 * through rebuildBody and refreshStandalone, which take an object out of the world, set it up and
 * put it back. Moves only mark the broadphase bounds as stale, and a later update refreshes them
 * all together. After a step, attached objects are moved to their bodies before new contacts are
 * looked for.
 */
#include <algorithm>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_shapes.h"
#include "platform/physics/world_impl.h"

namespace rs {

using bullet::BodyRecord;
using bullet::ColliderRecord;
using bullet::fromBt;
using bullet::toBt;

namespace {

btTransform offsetBy(const Vec3& centre) {
  return btTransform(btQuaternion::getIdentity(), toBt(centre));
}

// Has to cover each field that rebuildBody and applyBodySettings read, since setBodySettings drops
// a change this function does not notice.
bool sameBodySettings(const BodySettings& a, const BodySettings& b) {
  return a.mass == b.mass && a.useGravity == b.useGravity && a.isKinematic == b.isKinematic &&
         a.lockRotationX == b.lockRotationX && a.lockRotationY == b.lockRotationY &&
         a.lockRotationZ == b.lockRotationZ && a.friction == b.friction;
}

// Bullet takes a mass of zero to mean an immovable body, so a moving body is held above it.
constexpr float kMinimumMass = 0.001f;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Impl: records and their Bullet objects

PhysicsWorld::Impl::Impl(const PhysicsSettings& s)
    : settings(s),
      configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                      solver.get(), configuration.get())) {
  world->setGravity(toBt(settings.gravity));
}

PhysicsWorld::Impl::~Impl() {
  // Bullet objects must leave the world before the records that own them go.
  for (auto& [id, c] : colliders) {
    if (c->inWorld) world->removeCollisionObject(c->object.get());
  }
  for (auto& [id, b] : bodies) {
    if (b->inWorld) world->removeRigidBody(b->rigid.get());
  }
}

// Null for an unknown id; the public methods turn that into doing nothing or returning an empty
// value.
BodyRecord* PhysicsWorld::Impl::body(BodyId id) const {
  auto it = bodies.find(id);
  return it == bodies.end() ? nullptr : it->second.get();
}

ColliderRecord* PhysicsWorld::Impl::collider(ColliderId id) const {
  auto it = colliders.find(id);
  return it == colliders.end() ? nullptr : it->second.get();
}

// Maps what Bullet reports back to a collider. The user index tells which record type the user
// pointer holds, so it is tested before the cast. For a body the child index picks the part: with
// parts A and B, 1 gives B and -1 gives null, because the choice is open; with A alone, -1 gives
// A.
ColliderRecord* PhysicsWorld::Impl::resolve(const btCollisionObject* object, int childIndex) const {
  if (!object) return nullptr;
  if (object->getUserIndex() == bullet::kColliderObject) {
    return static_cast<ColliderRecord*>(object->getUserPointer());
  }
  if (object->getUserIndex() == bullet::kBodyObject) {
    const auto* b = static_cast<const BodyRecord*>(object->getUserPointer());
    if (childIndex >= 0 && childIndex < static_cast<int>(b->parts.size()))
      return b->parts[childIndex];
    if (b->parts.size() == 1) return b->parts.front();
  }
  return nullptr;
}

btTransform PhysicsWorld::Impl::colliderTransform(const ColliderRecord& c) const {
  const btTransform owner = c.body ? c.body->rigid->getWorldTransform()
                                   : toBt(c.ownerPose.position, c.ownerPose.rotation);
  // The owner stands on the left so that the shape's centre turns with it. An owner at (10, 0, 0)
  // turned 90 degrees about y, with a centre of (0, 0, 1), puts the shape at (11, 0, 0).
  return owner * offsetBy(c.settings.shape.centre);
}

void PhysicsWorld::Impl::applyBodySettings(BodyRecord& b) {
  btRigidBody& rigid = *b.rigid;
  const BodySettings& s = b.settings;
  // The kinematic bit is cleared first so that a body can switch back to dynamic; the other flags
  // are kept.
  int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (s.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rigid.setCollisionFlags(flags);
  // Bodies never sleep: game code writes velocities every step and expects them to act.
  rigid.forceActivationState(DISABLE_DEACTIVATION);
  // A factor of 0 stops turning about that axis: locking x and z gives (0, 1, 0), which leaves
  // only turning about y.
  rigid.setAngularFactor(
      btVector3(s.lockRotationX ? 0 : 1, s.lockRotationY ? 0 : 1, s.lockRotationZ ? 0 : 1));
  rigid.setFriction(s.friction);
  rigid.setRestitution(0);
  // The flag is needed besides the zero gravity, because Bullet gives its world gravity to an
  // unflagged dynamic body when it is added and whenever the world's gravity changes.
  if (s.useGravity && !s.isKinematic) {
    rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(world->getGravity());
  } else {
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(btVector3(0, 0, 0));
  }
}

void PhysicsWorld::Impl::rebuildBody(BodyRecord& b) {
  // Bullet takes the filter group and mask when a body is added, so the body leaves the world and
  // is added again for new ones to count.
  if (b.inWorld) world->removeRigidBody(b.rigid.get());
  b.inWorld = false;

  auto compound = std::make_unique<btCompoundShape>(/*enableDynamicAabbTree=*/false);
  b.parts.clear();
  // Starting from zero, a body without parts matches no filter. A body with parts on two layers
  // carries both layer bits and the union of their touch masks.
  int group = 0;
  int mask = 0;
  for (ColliderRecord* c : b.colliders) {
    if (!c->solidPartOfBody() || !c->live()) continue;
    // The child shape and the entry in parts are added together, so a child index from Bullet is
    // also an index into parts; resolve depends on that.
    compound->addChildShape(offsetBy(c->settings.shape.centre), c->shape.get());
    b.parts.push_back(c);
    group |= static_cast<int>(layerBit(c->settings.layer).bits);
    mask |= static_cast<int>(settings.layers.touchMask(c->settings.layer).bits);
  }
  // The rigid body gets the new shape before the next line frees the old compound, so it does not
  // point at a deleted shape.
  b.rigid->setCollisionShape(compound.get());
  b.compound = std::move(compound);

  btVector3 inertia(0, 0, 0);
  btScalar mass = 0;
  // A kinematic body keeps a mass of zero, as Bullet expects. For the others a mass of 0 becomes
  // 0.001 and a mass of 5 stays 5.
  if (!b.settings.isKinematic) {
    mass = std::max(b.settings.mass, kMinimumMass);
    b.compound->calculateLocalInertia(mass, inertia);
  }
  b.rigid->setMassProps(mass, inertia);
  b.rigid->updateInertiaTensor();
  applyBodySettings(b);
  // A body with no solid part still moves (a projectile that is all trigger) but meets nothing.
  world->addRigidBody(b.rigid.get(), group, mask);
  b.inWorld = true;
  boundsStale = true;
}

// Brings a collider's own collision object in line with its settings and owner. It can be called
// for any collider at any time: one that belongs in a compound or is not live just ends up outside
// the world, and its object is kept for later use.
void PhysicsWorld::Impl::refreshStandalone(ColliderRecord& c) {
  if (c.inWorld) world->removeCollisionObject(c.object.get());
  c.inWorld = false;
  if (c.solidPartOfBody() || !c.live()) return;

  if (!c.object) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setUserPointer(&c);
    c.object->setUserIndex(bullet::kColliderObject);
  }
  btCollisionObject& object = *c.object;
  // Set again on each call because setColliderSettings may have replaced the shape.
  object.setCollisionShape(c.shape.get());
  object.setWorldTransform(colliderTransform(c));
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c.settings.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  // Static ground holds; the body's own friction decides how much it slides.
  object.setFriction(1);
  object.setRestitution(0);
  // Triggers never join the simulation's pairs: their contacts are found after each step.
  const int group = static_cast<int>(layerBit(c.settings.layer).bits);
  const int mask =
      c.settings.isTrigger ? 0 : static_cast<int>(settings.layers.touchMask(c.settings.layer).bits);
  world->addCollisionObject(&object, group, mask);
  c.inWorld = true;
  boundsStale = true;
}

// The collider is struck from the body's list before the rebuild, which would otherwise take it in
// again. A rebuild is needed only if the compound holds its shape. Callers that keep the collider
// then set its pose and refresh it.
void PhysicsWorld::Impl::detach(ColliderRecord& c) {
  if (c.inWorld) world->removeCollisionObject(c.object.get());
  c.inWorld = false;
  if (BodyRecord* b = c.body) {
    std::erase(b->colliders, &c);
    c.body = nullptr;
    if (std::find(b->parts.begin(), b->parts.end(), &c) != b->parts.end()) rebuildBody(*b);
  }
}

// Attached colliders with their own object, such as triggers, are not moved by Bullet, so they are
// placed again whenever the body has moved.
void PhysicsWorld::Impl::placeRiders(BodyRecord& b) {
  for (ColliderRecord* c : b.colliders) {
    if (c->inWorld) c->object->setWorldTransform(colliderTransform(*c));
  }
  boundsStale = true;
}

// Putting the work off until bounds are needed lets many moves share one update.
void PhysicsWorld::Impl::updateBoundsIfMoved() {
  if (!boundsStale) return;
  world->updateAabbs();
  boundsStale = false;
}

// ---------------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : impl_(std::make_unique<Impl>(settings)) {}
// Defined here, where Impl is a complete type, because the unique_ptr needs that to delete it.
PhysicsWorld::~PhysicsWorld() = default;

const PhysicsLayers& PhysicsWorld::layers() const {
  return impl_->settings.layers;
}
Vec3 PhysicsWorld::gravity() const {
  return impl_->settings.gravity;
}

void PhysicsWorld::setGravity(Vec3 gravity) {
  // Kept in the settings as well, so that gravity() returns it and pushChanges sees no difference
  // next time.
  impl_->settings.gravity = gravity;
  impl_->world->setGravity(toBt(gravity));  // skips bodies that ignore gravity
}

BodyId PhysicsWorld::addBody(const BodySettings& settings, const Pose& pose) {
  auto record = std::make_unique<BodyRecord>();
  record->id = impl_->nextBody++;
  record->settings = settings;
  record->compound = std::make_unique<btCompoundShape>(false);
  // The mass of 1 and the empty compound are only starting values; rebuildBody replaces both
  // before the body enters the world.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, record->compound.get());
  info.m_startWorldTransform = toBt(pose.position, pose.rotation);
  record->rigid = std::make_unique<btRigidBody>(info);
  record->rigid->setUserPointer(record.get());
  record->rigid->setUserIndex(bullet::kBodyObject);
  // The record lives on the heap, so this reference stays good after the pointer moves into the
  // map. Bullet's user pointer relies on the same fixed address.
  BodyRecord& b = *record;
  impl_->bodies.emplace(b.id, std::move(record));
  impl_->rebuildBody(b);
  return b.id;
}

void PhysicsWorld::removeBody(BodyId id) {
  BodyRecord* b = impl_->body(id);
  if (!b) return;
  // Read while the record still exists. Colliders still attached become static ones that stand
  // where the body last was.
  const Pose last = bodyPose(id);
  if (b->inWorld) impl_->world->removeRigidBody(b->rigid.get());
  for (ColliderRecord* c : std::vector<ColliderRecord*>(b->colliders)) {
    c->body = nullptr;
    c->ownerPose = last;
    impl_->refreshStandalone(*c);
  }
  impl_->bodies.erase(id);
}

void PhysicsWorld::setBodySettings(BodyId id, const BodySettings& settings) {
  BodyRecord* b = impl_->body(id);
  if (!b || sameBodySettings(b->settings, settings)) return;
  b->settings = settings;
  impl_->rebuildBody(*b);
}

Pose PhysicsWorld::bodyPose(BodyId id) const {
  const BodyRecord* b = impl_->body(id);
  if (!b) return {};
  // The body has no motion state, so its world transform is the pose itself. Parts keep their own
  // offsets in the compound, so the origin is the object's position and not a computed centre of
  // mass.
  const btTransform& t = b->rigid->getWorldTransform();
  return {fromBt(t.getOrigin()), fromBt(t.getRotation())};
}

void PhysicsWorld::setBodyPose(BodyId id, const Pose& pose) {
  BodyRecord* b = impl_->body(id);
  if (!b) return;
  const btTransform t = toBt(pose.position, pose.rotation);
  if (b->settings.isKinematic) {
    // Left to the step, which derives the sweep's velocity from the previous pose.
    b->rigid->setWorldTransform(t);
  } else {
    b->rigid->setCenterOfMassTransform(t);
  }
  // Without this a query made before the next step would find the attached triggers at the old
  // place.
  impl_->placeRiders(*b);
}

Vec3 PhysicsWorld::velocity(BodyId id) const {
  const BodyRecord* b = impl_->body(id);
  return b ? fromBt(b->rigid->getLinearVelocity()) : Vec3{};
}

void PhysicsWorld::setVelocity(BodyId id, Vec3 velocity) {
  if (BodyRecord* b = impl_->body(id)) b->rigid->setLinearVelocity(toBt(velocity));
}

ColliderId PhysicsWorld::addCollider(const ColliderSettings& settings, BodyId bodyId,
                                     const Pose& ownerPose) {
  auto record = std::make_unique<ColliderRecord>();
  record->id = impl_->nextCollider++;
  record->settings = settings;
  record->ownerPose = ownerPose;
  record->shape = bullet::makeShape(settings.shape);
  ColliderRecord& c = *record;
  impl_->colliders.emplace(c.id, std::move(record));
  if (BodyRecord* b = impl_->body(bodyId)) {
    c.body = b;
    b->colliders.push_back(&c);  // ids rise, so the list stays in id order
    if (c.solidPartOfBody()) impl_->rebuildBody(*b);
  }
  // Called for solid parts too, where it returns early; a trigger or a collider without a body
  // enters the world here.
  impl_->refreshStandalone(c);
  return c.id;
}

void PhysicsWorld::removeCollider(ColliderId id) {
  ColliderRecord* c = impl_->collider(id);
  if (!c) return;
  // Takes the shape out of the world and out of the body's compound before the record that owns it
  // is erased.
  impl_->detach(*c);
  std::erase_if(impl_->touching,
                [id](const auto& pair) { return pair.first == id || pair.second == id; });
  impl_->colliders.erase(id);
}

void PhysicsWorld::setColliderSettings(ColliderId id, const ColliderSettings& settings) {
  ColliderRecord* c = impl_->collider(id);
  if (!c) return;
  // A reference to the stored settings, so the comparisons with the new ones have to come before
  // the assignment below.
  const ColliderSettings& old = c->settings;
  const bool shapeChanged = !bullet::sameShape(old.shape, settings.shape);
  if (!shapeChanged && old.isTrigger == settings.isTrigger && old.layer == settings.layer &&
      old.enabled == settings.enabled) {
    return;
  }
  const bool wasPart = c->solidPartOfBody() && c->live();
  // The old shape stays alive until nothing in Bullet points at it any more.
  std::unique_ptr<btCollisionShape> retired;
  if (shapeChanged) {
    retired = std::move(c->shape);
    c->shape = bullet::makeShape(settings.shape);
  }
  c->settings = settings;
  const bool isPart = c->solidPartOfBody() && c->live();
  // A solid part that becomes a trigger was a part and is one no longer: the rebuild drops it from
  // the compound and the refresh gives it its own object. A trigger that stays one skips the
  // rebuild.
  if (c->body && (wasPart || isPart)) impl_->rebuildBody(*c->body);
  impl_->refreshStandalone(*c);
}

void PhysicsWorld::setColliderBody(ColliderId id, BodyId bodyId, const Pose& ownerPose) {
  ColliderRecord* c = impl_->collider(id);
  if (!c) return;
  BodyRecord* b = impl_->body(bodyId);
  // With the same owner as before nothing changes, and the given pose is not stored either.
  if (c->body == b) return;
  impl_->detach(*c);
  c->ownerPose = ownerPose;
  if (b) {
    c->body = b;
    // Keeps the list in id order, which also orders the compound's children: id 5 joining 3 and 7
    // goes between them. addCollider can append because its id is the newest.
    auto at = std::lower_bound(
        b->colliders.begin(), b->colliders.end(), c,
        [](const ColliderRecord* x, const ColliderRecord* y) { return x->id < y->id; });
    b->colliders.insert(at, c);
    if (c->solidPartOfBody()) impl_->rebuildBody(*b);
  }
  impl_->refreshStandalone(*c);
}

void PhysicsWorld::setColliderPose(ColliderId id, const Pose& ownerPose) {
  ColliderRecord* c = impl_->collider(id);
  // An attached collider takes its place from its body, so a pose for it is ignored.
  if (!c || c->body) return;
  c->ownerPose = ownerPose;
  if (c->inWorld) {
    c->object->setWorldTransform(impl_->colliderTransform(*c));
    impl_->boundsStale = true;
  }
}

Bounds PhysicsWorld::colliderBounds(ColliderId id) const {
  const ColliderRecord* c = impl_->collider(id);
  if (!c) return {};
  btVector3 low, high;
  // Worked out from the shape and its present transform, so it does not depend on stale broadphase
  // bounds or on the collider being in the world. Corners (1, 0, 1) and (3, 4, 2) give a centre of
  // (2, 2, 1.5) and half extents of (1, 2, 0.5).
  c->shape->getAabb(impl_->colliderTransform(*c), low, high);
  return {fromBt((low + high) * btScalar(0.5)), fromBt((high - low) * btScalar(0.5))};
}

// Returns 0 both for a collider that stands alone and for an unknown id; hasCollider tells them
// apart.
BodyId PhysicsWorld::colliderBody(ColliderId id) const {
  const ColliderRecord* c = impl_->collider(id);
  return c && c->body ? c->body->id : 0;
}

bool PhysicsWorld::hasCollider(ColliderId id) const {
  return impl_->collider(id) != nullptr;
}

void PhysicsWorld::step(float dt) {
  // maxSubSteps 0: exactly one step of dt, with no interpolated motion states.
  impl_->world->stepSimulation(dt, 0, dt);
  // The order matters from here on: attached triggers follow their bodies, then the bounds are
  // refreshed, and only then are contacts looked for, so that they are found at the new places.
  for (auto& [id, b] : impl_->bodies) impl_->placeRiders(*b);
  impl_->boundsStale = true;
  impl_->updateBoundsIfMoved();
  impl_->findContactsBegun();
}

// Refers to the list inside Impl, so a caller that may change the world while reading it takes a
// copy, as callTriggerHooks does.
const std::vector<ContactPair>& PhysicsWorld::contactsBegun() const {
  return impl_->begun;
}

}  // namespace rs
