// The counts of one fight and the one line that sums it up:
//   "fight: winner Player (Flash), time 41.3 s, hits 23-9, knockdowns 3-1"
// A match of one of the game modes names its mode first and ends with what only that mode has:
//   "fight: tagTeam, winner Player (Flash, Thor), time 52.0 s, hits 30-8, knockdowns 4-1, tags 1-2"
//   "fight: RoyalRumble, winner Player (Hulk), time 75.2 s, hits 41-12, knockdowns 9-2, arrivals 2"
// In each pair the player's side comes first.
#pragma once

#include <optional>
#include <string>

#include "combat/game_mode.h"

namespace rs {

struct FightTally {
  int playerHits = 0;  // hits that took an opponent's hit points
  int opponentHits = 0;
  int playerKnockdowns = 0;  // opponents knocked down by the player
  int opponentKnockdowns = 0;
};

struct MatchTally {
  GameMode mode = GameMode::OneOnOne;
  int playerTags = 0;    // Tag Team: swaps of the player's side
  int opponentTags = 0;  // Tag Team: swaps of the opponents' side
  int arrivals = 0;      // Royal Rumble: opponents that came in after the first
};

inline constexpr const char* kTimeUpWinner = "none (time up)";

// `winner` as it reads after "winner ", `seconds` of game time since the fight began.
std::string fightSummaryLine(const FightTally& tally, const std::string& winner, double seconds,
                             const std::optional<MatchTally>& match = std::nullopt);

}  // namespace rs
