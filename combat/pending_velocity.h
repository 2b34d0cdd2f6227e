// A fighter's velocity waits for the physics step. Frames and routines work out what the body
// should do and leave it here; only the next step gives it to the body, so the simulation takes
// every change at the same point of its step. Each fighter component keeps the pair itself (the
// fields `fixedVelocity` and `updateVelocity`); these are the two ends of the hand-over.
#pragma once

#include "platform/core/math.h"

namespace rs {

class RigidBody;

// Leaves `velocity` waiting in `pending` for the next step.
inline void requestVelocity(Vec3& pending, bool& waiting, Vec3 velocity) {
  pending = velocity;
  waiting = true;
}

// At a physics step: gives the waiting velocity to `body` and clears `waiting`. Returns false,
// changing nothing, when no velocity waits.
bool handOverVelocity(const Vec3& pending, bool& waiting, RigidBody& body);

// The vertical speed of `body` one step from now under gravity alone (0 without a body): a walk
// or a slide keeps falling with it, so stepping off an edge still drops.
float fallingSpeed(const RigidBody* body);

}  // namespace rs
