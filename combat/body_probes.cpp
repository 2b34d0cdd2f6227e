/*
 * Turns a fighter's ground and wall probes into physics queries with yes or no answers.
 */
#include "combat/body_probes.h"

#include "platform/core/object.h"
#include "platform/physics/physics.h"

namespace rs {

bool groundUnder(const GroundProbe& probe) {
  if (probe.width <= 0)
    return Physics::raycast(probe.top, {0, -1, 0}, probe.reach, probe.ground, probe.triggers)
        .has_value();
  // The rounded end reaches past the line: top 1, reach 0.9 and width 0.3 feel down to y = -0.2.
  const Vec3 bottom = probe.top - Vec3{0, probe.reach, 0};
  return Physics::checkCapsule(probe.top, bottom, probe.width, probe.ground, probe.triggers);
}

bool wallAt(Vec3 centre, float width, LayerMask walls) {
  // The object's own layer decides, whatever its collider was filed under.
  for (Collider* hit : Physics::overlapSphere(centre, width, walls, QueryTriggers::Ignore))
    if (walls.contains(hit->object().layer())) return true;
  return false;
}

}  // namespace rs
