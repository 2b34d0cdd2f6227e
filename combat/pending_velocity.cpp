/*
 * Gives a waiting velocity to the body once, and predicts the vertical speed after one step of
 * gravity.
 */
#include "combat/pending_velocity.h"

#include "platform/physics/physics.h"

namespace rs {

bool handOverVelocity(const Vec3& pending, bool& waiting, RigidBody& body) {
  if (!waiting) return false;
  body.setVelocity(pending);
  // Cleared so that one request acts on one step only.
  waiting = false;
  return true;
}

float fallingSpeed(const RigidBody* body) {
  const float vertical = body ? body->velocity().y : 0;
  return vertical + Physics::gravity().y * Physics::stepLength();
}

}  // namespace rs
