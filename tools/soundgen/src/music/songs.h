#pragma once
// The two music loops.
#include "music/arrangement.h"

namespace rs::soundgen {

// Menus: A minor, 100 BPM, 16 bars (38.4 s). Heroic but unhurried, so it wears well while
// the player browses the roster.
Song menuTheme();

// Matches: E minor, 140 BPM, 24 bars (41.1 s). Driving eighth-note bass and four-on-the-floor,
// with a half-time breakdown so it never turns into noise under the fight.
Song fightTheme();

}  // namespace rs::soundgen
