// The roster: the fighter templates the player can pick and the opponent templates, both in
// the order of the character selection carousels, so that a carousel index picks the same hero
// in the match. One data asset holds it (settings/FighterTemplates.json); every scene and tool
// that needs the roster reads it from there.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rs {

class World;

struct FighterTemplates {
  std::vector<std::string> playerTemplates;  // template names, e.g. "players/Flash"
  std::vector<std::string> enemyTemplates;   // e.g. "enemies/Flash"
  std::vector<std::string> PlayerNames;      // the heroes' names, for display

  static constexpr const char* kResourceName = "settings/FighterTemplates.json";

  // The asset `resourceName`; nothing (one log line naming the file and the field) when it is
  // missing or broken.
  static std::optional<FighterTemplates> load(World& world,
                                              const std::string& resourceName = kResourceName);
};

}  // namespace rs
