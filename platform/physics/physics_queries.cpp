// Layer-filtered queries and trigger contacts. Both run Bullet's discrete contact test with a
// throwaway probe (or the trigger's own object), because ghost-object pair lists lag a step.
#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_shapes.h"
#include "platform/physics/world_impl.h"

namespace rs {

using bullet::BodyRecord;
using bullet::ColliderRecord;
using bullet::fromBt;
using bullet::toBt;

namespace {

// Which colliders a query or a trigger may see.
struct Filter {
  LayerMask mask = kAllLayers;
  bool includeTriggers = true;
  const BodyRecord* skipBody = nullptr;  // a trigger never sees its own body
  bool otherNeedsBody = false;           // a static trigger only sees colliders with a body

  // Decides for a single collider, and is asked again for each contact or ray hit, since the
  // broadphase check can only judge whole objects.
  bool accepts(const ColliderRecord& c) const {
    if (!c.live() || !mask.contains(c.settings.layer)) return false;
    if (c.settings.isTrigger && !includeTriggers) return false;
    // The null check matters: without it, a filter with no body to skip would reject every static
    // collider, whose body is null too.
    if (skipBody && c.body == skipBody) return false;
    return !otherNeedsBody || c.body != nullptr;
  }
};

// A cheap early test before Bullet computes contacts. A body passes if at least one of its parts
// is accepted, so the contacts that follow may still belong to a rejected part and must be
// filtered again.
bool proxyMayPass(const PhysicsWorld::Impl& world, const Filter& filter,
                  const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (object->getUserIndex() == bullet::kBodyObject) {
    const auto* b = static_cast<const BodyRecord*>(object->getUserPointer());
    return std::any_of(b->parts.begin(), b->parts.end(),
                       [&](const ColliderRecord* c) { return filter.accepts(*c); });
  }
  // Objects that are not bodies need no child index, hence -1.
  const ColliderRecord* c = world.resolve(object, -1);
  return c && filter.accepts(*c);
}

// Gathers the ids of accepted colliders that overlap the probe (touching counts).
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  // Keeps references to the world and the probe, so both must outlive the collector; the filter is
  // copied.
  OverlapCollector(const PhysicsWorld::Impl& world, const btCollisionObject* probe, Filter filter)
      : world_(world), probe_(probe), filter_(filter) {}

  // Replaces Bullet's own group and mask test, so the filter alone decides which objects are
  // examined.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxyMayPass(world_, filter_, proxy);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                           int index0, const btCollisionObjectWrapper* wrap1, int,
                           int index1) override {
    // Bullet also reports points that are near but still apart, with a positive distance. Zero is
    // touching and is kept.
    if (point.getDistance() > 0) return 0;
    // Bullet may place the probe on either side, so the other object and its child index must be
    // taken from the same, opposite side. If the probe is first, the index to use is index1.
    const bool firstIsProbe = wrap0->getCollisionObject() == probe_;
    const btCollisionObject* other =
        firstIsProbe ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
    const ColliderRecord* c = world_.resolve(other, firstIsProbe ? index1 : index0);
    // A pair can have several contact points, so the same id may be added repeatedly until take()
    // removes the repeats.
    if (c && filter_.accepts(*c)) found.push_back(c->id);
    return 0;
  }

  // Sorted by id, each once.
  std::vector<ColliderId> take() {
    // unique only drops neighbouring repeats, so the sort has to come first: 7, 3, 7 becomes 3, 7.
    // The list is moved out at the end, so take the result once.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return std::move(found);
  }

 private:
  const PhysicsWorld::Impl& world_;
  const btCollisionObject* probe_;
  Filter filter_;
  std::vector<ColliderId> found;
};

// Keeps the nearest accepted hit along one ray. Bullet may report hits in any order, and the
// closest fraction kept in the base class limits what it still looks for.
class NearestRayHit : public btCollisionWorld::RayResultCallback {
 public:
  NearestRayHit(const PhysicsWorld::Impl& world, Filter filter) : world_(world), filter_(filter) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxyMayPass(world_, filter_, proxy);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                           bool normalInWorldSpace) override {
    // For a body made of several shapes Bullet passes the child's index in the triangle field; a
    // plain shape has no such info and gets -1.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderRecord* c = world_.resolve(result.m_collisionObject, child);
    // Returning the unchanged fraction keeps a rejected collider from shortening the ray, so
    // accepted ones behind it can still be hit.
    if (!c || !filter_.accepts(*c)) return m_closestHitFraction;
    const btScalar fraction = result.m_hitFraction;
    // Equal distances go to the older collider, so the answer does not hang on Bullet's order.
    if (hit && (fraction > m_closestHitFraction ||
                (fraction == m_closestHitFraction && c->id > hit->id))) {
      return m_closestHitFraction;
    }
    hit = c;
    m_closestHitFraction = fraction;
    m_collisionObject = result.m_collisionObject;
    // A local normal is turned by the object's rotation only; its position must not affect a
    // direction.
    normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : result.m_collisionObject->getWorldTransform().getBasis() *
                                      result.m_hitNormalLocal;
    return fraction;
  }

  const ColliderRecord* hit = nullptr;
  btVector3 normal{0, 0, 0};

 private:
  const PhysicsWorld::Impl& world_;
  Filter filter_;
};

// The body conditions stay at their defaults, so queries see static colliders and bodies alike.
Filter queryFilter(LayerMask mask, QueryTriggers triggers) {
  Filter filter;
  filter.mask = mask;
  filter.includeTriggers = triggers == QueryTriggers::Include;
  return filter;
}

std::vector<ColliderId> overlapping(PhysicsWorld::Impl& impl, const btCollisionShape& shape,
                                    const btTransform& where, const Filter& filter) {
  // Must come before the contact test, which picks its candidates by their broadphase boxes; with
  // outdated boxes a moved collider could be missed.
  impl.updateBoundsIfMoved();
  // The probe is never added to the world, so it takes no part in the simulation and other queries
  // cannot find it.
  btCollisionObject probe;
  probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
  probe.setWorldTransform(where);
  OverlapCollector collector(impl, &probe, filter);
  impl.world->contactTest(&probe, collector);
  return collector.take();
}

}  // namespace

std::vector<ColliderId> PhysicsWorld::overlapBox(Vec3 centre, Vec3 halfExtents, Quat rotation,
                                                 LayerMask mask, QueryTriggers triggers) {
  // Held in a local because the probe only points at the shape, which must live until the test
  // ends.
  const auto box = bullet::makeQueryBox(halfExtents);
  return overlapping(*impl_, *box, toBt(centre, rotation), queryFilter(mask, triggers));
}

std::vector<ColliderId> PhysicsWorld::overlapSphere(Vec3 centre, float radius, LayerMask mask,
                                                    QueryTriggers triggers) {
  // A negative radius becomes 0, which tests a single point.
  btSphereShape sphere(std::max(radius, 0.0f));
  return overlapping(*impl_, sphere, btTransform(btQuaternion::getIdentity(), toBt(centre)),
                     queryFilter(mask, triggers));
}

// Bullet's capsule stands along y around its middle, so it is turned onto the line between the
// caps and moved to their midpoint. From (1, 0, 0) to (5, 0, 0) the straight part is 4, the centre
// (3, 0, 0), and y is turned onto x.
bool PhysicsWorld::checkCapsule(Vec3 start, Vec3 end, float radius, LayerMask mask,
                                QueryTriggers triggers) {
  const btVector3 a = toBt(start);
  const btVector3 b = toBt(end);
  const btVector3 axis = b - a;
  const btScalar length = axis.length();
  // With coinciding ends there is no direction to divide out; the capsule is then a sphere and
  // needs no turn.
  const btQuaternion turn = length > SIMD_EPSILON
                                ? shortestArcQuat(btVector3(0, 1, 0), axis / length)
                                : btQuaternion::getIdentity();
  btCapsuleShape capsule(std::max(radius, 0.0f), length);
  return !overlapping(*impl_, capsule, btTransform(turn, (a + b) * btScalar(0.5)),
                      queryFilter(mask, triggers))
              .empty();
}

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            LayerMask mask, QueryTriggers triggers) {
  const btVector3 dir = toBt(direction);
  // Written as !(maxDistance > 0) so that NaN is refused along with zero and negative distances.
  // An infinite distance would give the ray no usable end point.
  if (dir.length2() <= SIMD_EPSILON || !(maxDistance > 0) || !std::isfinite(maxDistance))
    return std::nullopt;
  impl_->updateBoundsIfMoved();
  const btVector3 from = toBt(origin);
  // Normalising lets callers pass a direction of another length, and makes fraction times
  // maxDistance the distance in metres: 0.25 of 20 is 5.
  const btVector3 to = from + dir.normalized() * maxDistance;
  NearestRayHit nearest(*impl_, queryFilter(mask, triggers));
  impl_->world->rayTest(from, to, nearest);
  if (!nearest.hit) return std::nullopt;
  const btScalar fraction = nearest.m_closestHitFraction;
  return RayHit{fromBt(from.lerp(to, fraction)), fromBt(nearest.normal.normalized()),
                static_cast<float>(fraction * maxDistance), nearest.hit->id};
}

// Collects all pairs that overlap now and reports those that were not overlapping at the previous
// call. The end of an overlap is not reported, but the pair is forgotten, so it counts as new when
// it meets again.
void PhysicsWorld::Impl::findContactsBegun() {
  std::vector<std::pair<ColliderId, ColliderId>> now;
  for (auto& [id, c] : colliders) {
    if (!c->settings.isTrigger || !c->inWorld) continue;
    Filter filter;
    filter.mask = settings.layers.touchMask(c->settings.layer);
    // A trigger on a body skips that body's parts. A static trigger has no body to skip and
    // instead requires one on the other side, so two static colliders never form a pair.
    filter.skipBody = c->body;
    filter.otherNeedsBody = c->body == nullptr;
    OverlapCollector collector(*this, c->object.get(), filter);
    world->contactTest(c->object.get(), collector);
    // Two triggers can find each other, once from each side. Putting the smaller id first makes
    // both findings (3, 7), and the duplicate is removed below.
    for (ColliderId other : collector.take())
      now.emplace_back(std::min(id, other), std::max(id, other));
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());

  std::vector<std::pair<ColliderId, ColliderId>> fresh;
  // Both lists must be sorted the same way, and touching is, being the previous call's list. With
  // (1, 2), (3, 7) before and (3, 7), (4, 9) now, only (4, 9) is fresh.
  std::set_difference(now.begin(), now.end(), touching.begin(), touching.end(),
                      std::back_inserter(fresh));
  begun.clear();
  for (const auto& [a, b] : fresh) begun.push_back({a, b});
  // Replaced only after the comparison, which still needs the old pairs.
  touching = std::move(now);
}

}  // namespace rs
