#pragma once
// Short musical phrases played by the band of the music loops.
#include "rng.h"
#include "signal.h"

namespace rs::soundgen {

enum class Stinger {
  Win,           // a bright brass fanfare
  Lose,          // a slow falling phrase in minor
  TagTeamStart,  // "ta-daa" when both teams are in
  Restart,       // a rising sweep into a hit: the fight starts again
  Revive,        // a rising shimmer: back on your feet
};

Mono renderStinger(Stinger stinger, Rng& rng);

}  // namespace rs::soundgen
