// The game's door to physics: queries, gravity, the step length and layer lookups, all on the
// current world. Every query is filtered by a layer mask, sees the scene as it is at the call
// (transforms moved this frame included) and returns colliders in the order their components
// were made. Trigger colliders are included unless `triggers` says Ignore.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask_convert.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/shape_colliders.h"

namespace rs {

class Object;

class Physics {
 public:
  // Colliders overlapping the box; `halfExtents` are half sizes, metres.
  static std::vector<Collider*> overlapBox(Vec3 centre, Vec3 halfExtents, Quat rotation,
                                           LayerMask mask,
                                           QueryTriggers triggers = QueryTriggers::Include);
  static std::vector<Collider*> overlapSphere(Vec3 centre, float radius, LayerMask mask,
                                              QueryTriggers triggers = QueryTriggers::Include);
  // Whether the capsule with cap centres `start` and `end` and this radius touches anything.
  static bool checkCapsule(Vec3 start, Vec3 end, float radius, LayerMask mask,
                           QueryTriggers triggers = QueryTriggers::Include);
  // The nearest hit within `maxDistance`; a collider around the origin is not hit.
  static std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           LayerMask mask,
                                           QueryTriggers triggers = QueryTriggers::Include);

  static Vec3 gravity();  // metres per second squared, (0, -9.81, 0) unless changed
  static void setGravity(Vec3 gravity);
  static float stepLength();  // seconds of game time per physics step (0.02)

  // -1 for an unknown name.
  static int nameToLayer(std::string_view name);
  static const std::string& layerToName(int layer);
  // Unknown names add nothing (and are logged once each).
  static LayerMask maskOf(std::initializer_list<std::string_view> layerNames);
  static int layerOf(const Object& object);
};

}  // namespace rs
