// The flight of a knocked-down fighter, the same for the player and the opponents: launched up
// and away while its feet still touch the ground, rising until it starts to fall, then down to
// the landing; after it, the slide out of the landing speed. Each fighter wires its own ground
// probe, velocity hand-over and animator in.
#pragma once

#include <functional>
#include <string>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"

namespace rs {

class RigidBody;

struct KnockdownFlight {
  std::function<bool()> grounded;                   // the fighter's ground probe
  std::function<void(Vec3)> setVelocity;            // waits for the next physics step
  std::function<void(const std::string&)> trigger;  // an animation trigger
  Ref<RigidBody> body;
  Vec3 launch;  // pushed on every step until the feet leave the ground
};

// Launches, fires "KnockDown_Down" once the body starts to fall, and ends on the step the
// ground probe first finds ground again. Every wait is one physics step.
Routine flyKnockedDown(KnockdownFlight flight);

// The velocity `t` (0 to 1) of the way through the slide after a landing at `landing`: the
// horizontal part eases to rest while the vertical speed, `vertical` now, keeps falling.
Vec3 knockdownSlideVelocity(Vec3 landing, float vertical, float t);

}  // namespace rs
