/*
 * Steps a knockdown through launch, rise and fall, polling once per physics step, and computes the
 * velocity of the slide after the landing.
 */
#include "combat/knockdown_flight.h"

#include "platform/physics/physics.h"

namespace rs {

Routine flyKnockedDown(KnockdownFlight flight) {
  while (flight.grounded()) {
    flight.setVelocity(flight.launch);
    co_await NextPhysicsStep{};
  }
  while (flight.body && flight.body->velocity().y >= 0) co_await NextPhysicsStep{};
  flight.trigger("KnockDown_Down");
  while (!flight.grounded()) co_await NextPhysicsStep{};
}

Vec3 knockdownSlideVelocity(Vec3 landing, float vertical, float t) {
  // y starts one step of gravity below `vertical` and returns to it at t = 1; a landing x of 4 is
  // 2 at t = 0.5.
  const Vec3 from{landing.x, vertical + Physics::gravity().y * Physics::stepLength(), landing.z};
  const Vec3 to{0, vertical, 0};
  return lerp(from, to, t);
}

}  // namespace rs
