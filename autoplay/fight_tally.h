// The counts of one fight and the one line that sums it up:
//   "fight: winner Player (Flash), time 41.3 s, hits 23-9, knockdowns 3-1"
// In each pair the player's side comes first.
#pragma once

#include <string>

namespace rs {

struct FightTally {
  int playerHits = 0;  // hits that took an opponent's hit points
  int opponentHits = 0;
  int playerKnockdowns = 0;  // opponents knocked down by the player
  int opponentKnockdowns = 0;
};

inline constexpr const char* kTimeUpWinner = "none (time up)";

// `winner` as it reads after "winner ", `seconds` of game time since the fight began.
std::string fightSummaryLine(const FightTally& tally, const std::string& winner, double seconds);

}  // namespace rs
