// A match started from the command line: `--mode M --player N[,N2] --opponent K[,K2]` fill the
// global game data as the character selection does (Tag Team: the template names in pick
// order), so the match scene spawns those heroes.
#pragma once

#include <string>

#include "platform/core/convert.h"

namespace rs {

class World;

// Reads "mode", "playerPicks" and "opponentPicks" of `options` (launch options); with no
// "mode" it does nothing. Otherwise it checks every pick against the roster and, when all
// fit, makes the surviving GlobalGameDataManager and fills it. Returns the one error that
// stops the match (empty when it can start).
std::string applyMatchChoices(World& world, const Json& options);

}  // namespace rs
