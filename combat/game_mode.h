// The three ways to play a match. Low in the layers so that every fighter can ask which one
// is on; the match's global game data holds the chosen one.
#pragma once

#include "platform/core/enum_names.h"

namespace rs {

RS_ENUM(GameMode, int, tagTeam, OneOnOne, RoyalRumble);

}  // namespace rs
