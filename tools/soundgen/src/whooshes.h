#pragma once
// Air moved by a fist, a leg or a swung weapon.
#include "rng.h"
#include "signal.h"

namespace rs::soundgen {

enum class Swing {
  Punch,     // quick and bright
  Kick,      // longer and lower
  JumpKick,  // a long spinning sweep with two pulses
  Weapon,    // heavy and dark, a bat or pipe
};

Mono renderSwing(Swing swing, Rng& rng);

}  // namespace rs::soundgen
