/*
 * Formats the summary line from the counts alone, keeping no state between calls.
 */
#include "autoplay/fight_tally.h"

#include <cstdio>

#include "platform/core/convert.h"

namespace rs {

std::string fightSummaryLine(const FightTally& tally, const std::string& winner, double seconds,
                             const std::optional<MatchTally>& match) {
  // Only numbers go through the fixed buffer, where snprintf would cut off anything past 127
  // characters; the winner text, which can list several names, is joined as a std::string instead.
  char numbers[128];
  std::snprintf(numbers, sizeof numbers, ", time %.1f s, hits %d-%d, knockdowns %d-%d", seconds,
                tally.playerHits, tally.opponentHits, tally.playerKnockdowns,
                tally.opponentKnockdowns);
  if (!match) return "fight: winner " + winner + numbers;
  std::string extra;
  if (match->mode == GameMode::tagTeam)
    extra =
        ", tags " + std::to_string(match->playerTags) + "-" + std::to_string(match->opponentTags);
  else if (match->mode == GameMode::RoyalRumble)
    extra = ", arrivals " + std::to_string(match->arrivals);
  return "fight: " + enumName(match->mode) + ", winner " + winner + numbers + extra;
}

}  // namespace rs
