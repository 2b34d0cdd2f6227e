#include "combat/bot/bot_skill.h"

#include <algorithm>
#include <array>

namespace rs {

BotSkill BotSkill::forLevel(int level) {
  // One row per level, worst first; columns in the order of BotSkill's fields.
  static constexpr std::array<BotSkill, 4> kLevels = {{
      {0, 0.45f, 0.05f, 0.35f, 0.9f, 0.30f, 0.05f, 0.35f, 0.0f, 0.1f, 0.2f},
      {1, 0.30f, 0.30f, 0.60f, 0.5f, 0.24f, 0.08f, 0.15f, 0.25f, 0.3f, 0.5f},
      {2, 0.16f, 0.60f, 0.85f, 0.25f, 0.19f, 0.12f, 0.05f, 0.4f, 0.5f, 0.75f},
      {3, 0.08f, 0.85f, 0.95f, 0.1f, 0.16f, 0.15f, 0.0f, 0.5f, 0.6f, 0.9f},
  }};
  return kLevels[std::clamp(level, kLowest, kHighest)];
}

}  // namespace rs
