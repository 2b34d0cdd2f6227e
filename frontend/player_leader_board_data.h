// The made-up players the leaderboard shows before a match: three parallel arrays, entry i is
// one player (name, country flag sprite, points). One data asset holds them
// (settings/PlayerLeaderBoardData.json, written by tools/leaderboard).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rs {

class World;

struct PlayerLeaderBoardData {
  std::vector<std::string> name;
  std::vector<std::string> country;  // flag sprites, e.g. "ui/flags/BR.png"
  std::vector<int> points;

  static constexpr const char* kResourceName = "settings/PlayerLeaderBoardData.json";

  // The number of whole entries: the length of the shortest array.
  size_t entries() const;

  // The asset `resourceName`; nothing (one log line naming the file and the field) when it is
  // missing or broken.
  static std::optional<PlayerLeaderBoardData> load(World& world, const std::string& resourceName);
};

}  // namespace rs
