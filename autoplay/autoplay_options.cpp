/*
 * Reads the bot's settings from the launch options afresh on each call. A missing or null entry
 * quietly gives the default; an unusable one is logged and gives the same default, so callers need
 * no error path.
 */
#include "autoplay/autoplay_options.h"

#include "autoplay/bot_skill.h"
#include "platform/core/launch_options.h"
#include "platform/core/log.h"

namespace rs {

bool autoplayRequested() {
  const nlohmann::json& options = launchOptions();
  auto it = options.find("autoplay");
  if (it == options.end() || it->is_null()) return false;
  if (!it->is_boolean()) {
    logError("launch option \"autoplay\": expected true or false, not " + it->dump() +
             "; the bot stays off");
    return false;
  }
  return it->get<bool>();
}

int requestedBotLevel() {
  const nlohmann::json& options = launchOptions();
  auto it = options.find("botLevel");
  if (it == options.end() || it->is_null()) return BotSkill::kHighest;
  if (it->is_number_integer()) {
    // Range-checked before narrowing: 4294967298 cast straight to a 32-bit int would pass as 2.
    const auto level = it->get<long long>();
    if (level >= BotSkill::kLowest && level <= BotSkill::kHighest) return static_cast<int>(level);
  }
  logError("launch option \"botLevel\": expected a whole number from 0 to 3, not " + it->dump() +
           "; the bot plays at level 3");
  return BotSkill::kHighest;
}

}  // namespace rs
