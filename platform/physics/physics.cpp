/*
 * Forwards each call to the current world or its physics system and holds no state of its own, so
 * results follow whichever world is current at the moment of the call. Apart from the step length
 * and an object's own layer, the calls need a current world to exist.
 */
#include "platform/physics/physics.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace rs {

namespace {
PhysicsSystem& system() {
  // Looked up on each call and not kept, because the current world can change between calls.
  return PhysicsSystem::of(*World::current());
}
}  // namespace

std::vector<Collider*> Physics::overlapBox(Vec3 centre, Vec3 halfExtents, Quat rotation,
                                           LayerMask mask, QueryTriggers triggers) {
  return system().overlapBox(centre, halfExtents, rotation, mask, triggers);
}

std::vector<Collider*> Physics::overlapSphere(Vec3 centre, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
  return system().overlapSphere(centre, radius, mask, triggers);
}

bool Physics::checkCapsule(Vec3 start, Vec3 end, float radius, LayerMask mask,
                           QueryTriggers triggers) {
  return system().checkCapsule(start, end, radius, mask, triggers);
}

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           LayerMask mask, QueryTriggers triggers) {
  return system().raycast(origin, direction, maxDistance, mask, triggers);
}

Vec3 Physics::gravity() {
  return World::current()->gravity();
}
void Physics::setGravity(Vec3 gravity) {
  World::current()->setGravity(gravity);
}
float Physics::stepLength() {
  // The step is the same for all worlds, so this works without a current one.
  return static_cast<float>(World::physicsStep());
}

int Physics::nameToLayer(std::string_view name) {
  return World::current()->layerIndex(std::string(name));
}

const std::string& Physics::layerToName(int layer) {
  return World::current()->layerName(layer);
}

// An unknown name gives -1, and layerBit turns that into an empty mask, so the other names still
// count. If all names are unknown the mask is empty and a query using it finds nothing.
LayerMask Physics::maskOf(std::initializer_list<std::string_view> layerNames) {
  LayerMask mask;
  for (std::string_view name : layerNames) {
    const int layer = nameToLayer(name);
    if (layer < 0) logOnce("no physics layer is named \"" + std::string(name) + "\"");
    mask |= layerBit(layer);
  }
  return mask;
}

int Physics::layerOf(const Object& object) {
  return object.layer();
}

}  // namespace rs
