#include "autoplay/fight_tally.h"

#include <cstdio>

namespace rs {

std::string fightSummaryLine(const FightTally& tally, const std::string& winner, double seconds) {
  char numbers[128];
  std::snprintf(numbers, sizeof numbers, ", time %.1f s, hits %d-%d, knockdowns %d-%d", seconds,
                tally.playerHits, tally.opponentHits, tally.playerKnockdowns,
                tally.opponentKnockdowns);
  return "fight: winner " + winner + numbers;
}

}  // namespace rs
