/*
 * Reads the leaderboard asset in stages, text to JSON to record, and gives up with a log line at
 * the first stage that fails, so a caller gets a fully converted record or nothing. Arrays of
 * unequal length are not an error here; entries() bounds the usable part.
 */
#include "frontend/player_leader_board_data.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

size_t PlayerLeaderBoardData::entries() const {
  // With 5 names, 5 countries and 4 points this is 4, so an index below it is valid in all three
  // arrays.
  return std::min({name.size(), country.size(), points.size()});
}

std::optional<PlayerLeaderBoardData> PlayerLeaderBoardData::load(World& world,
                                                                 const std::string& resourceName) {
  std::optional<std::string> text = world.resources().readText(resourceName);
  if (!text) {
    logError(resourceName + ": the leaderboard asset cannot be read");
    return std::nullopt;
  }
  // With exceptions off, malformed text yields a discarded value, which fails the is_object test
  // below.
  Json j = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) {
    logError(resourceName + ": not a JSON object with name, country and points");
    return std::nullopt;
  }
  PlayerLeaderBoardData data;
  try {
    Convert<PlayerLeaderBoardData>::fromJson(j, data);
  } catch (ConvertError& e) {
    logError(resourceName + ": " + e.path + " " + e.what());
    return std::nullopt;
  }
  return data;
}

namespace {

void registerPlayerLeaderBoardData() {
  registerRecord<PlayerLeaderBoardData>("PlayerLeaderBoardData")
      .field("name", &PlayerLeaderBoardData::name)
      .field("country", &PlayerLeaderBoardData::country)
      .field("points", &PlayerLeaderBoardData::points);
}

}  // namespace

RS_REGISTER_TYPES(registerPlayerLeaderBoardData);

}  // namespace rs
