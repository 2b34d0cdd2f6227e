/*
 * Holds the tuning table for the four levels and picks one row from it by level number.
 */
#include "autoplay/bot_skill.h"

#include <algorithm>
#include <array>

namespace rs {

// Rows are found by position, not by their level field, so they must stay in ascending order and
// number kHighest + 1. The last row is a default-made BotSkill, so changing a default in the
// struct retunes level 3.
BotSkill BotSkill::forLevel(int level) {
  // The defaults are level 3; the lower levels are slower, blunter and less careful.
  static constexpr std::array<BotSkill, 4> kLevels = {{
      {.level = 0,
       .reactionDelay = 0.5f,
       .blockChance = 0.05f,
       .comboDiscipline = 0.3f,
       .spacingError = 0.9f,
       .pressInterval = 0.45f,
       .jumpKickChance = 0.05f,
       .idleChance = 0.6f,
       .healThreshold = 0.0f,
       .weaponChance = 0.1f,
       .groundAttackChance = 0.2f},
      {.level = 1,
       .reactionDelay = 0.30f,
       .blockChance = 0.30f,
       .comboDiscipline = 0.60f,
       .spacingError = 0.5f,
       .pressInterval = 0.24f,
       .jumpKickChance = 0.08f,
       .idleChance = 0.15f,
       .healThreshold = 0.25f,
       .weaponChance = 0.3f,
       .groundAttackChance = 0.5f},
      {.level = 2,
       .reactionDelay = 0.16f,
       .blockChance = 0.60f,
       .comboDiscipline = 0.85f,
       .spacingError = 0.25f,
       .pressInterval = 0.19f,
       .jumpKickChance = 0.12f,
       .idleChance = 0.05f,
       .healThreshold = 0.4f,
       .weaponChance = 0.5f,
       .groundAttackChance = 0.75f},
      BotSkill{},
  }};
  // Clamping keeps the index inside the table: -2 gives row 0 and 7 gives row 3.
  return kLevels[std::clamp(level, kLowest, kHighest)];
}

}  // namespace rs
