// Shared pieces of the match tests: a headless world as the app makes it, started on the
// "TeamGame" scene with the picks a command line would give, and a fresh process each time
// (the game data, the opponent registry and the static events are process-wide).
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_types.h"
#include "app/world_setup.h"
#include "combat/health_system.h"
#include "combat/input_manager.h"
#include "combat/match_hooks.h"
#include "match/game_tag_manager.h"
#include "match/global_game_data_manager.h"
#include "match/match_choices.h"
#include "match/match_flow_links.h"
#include "match/spawner_game.h"
#include "opponents/enemy_actions.h"
#include "platform/backend/headless/headless_loop.h"
#include "platform/core/launch_options.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/ui/ui_types.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {

// What a fresh process starts with, the match's game data and hooks too.
inline void freshMatchProcess() {
  resetProcessState();
}

inline WorldOptions seeded(uint64_t seed, const std::string& dataDir) {
  WorldOptions o;
  o.seed = seed;
  o.dataDir = dataDir;
  return o;
}

// A fresh folder for the persistent keys of one world.
inline std::string makeDataDir() {
  std::string dir = (std::filesystem::temp_directory_path() / "ringside-match-XXXXXX").string();
  return mkdtemp(dir.data()) ? dir : std::string();
}

class MatchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { app::registerGameTypes(); }
  explicit MatchTest(uint64_t seed = 1)
      : dataDir_(makeDataDir()), world((freshMatchProcess(), seeded(seed, dataDir_))) {
    app::installEngineSystems(world, /*headless=*/true);
    installUi(world);
  }
  ~MatchTest() override { std::filesystem::remove_all(dataDir_); }

  // The picks as the command line gives them, then the match scene; false on a refused pick.
  bool startMatch(const nlohmann::json& picks) {
    launchOptions() = picks;
    if (const std::string error = applyMatchChoices(world, picks); !error.empty()) {
      ADD_FAILURE() << error;
      return false;
    }
    std::string error;
    const bool loaded = world.loadSceneNow("TeamGame", &error);
    EXPECT_TRUE(loaded) << error;
    return loaded;
  }
  bool startOneOnOne(int player, int opponent) {
    return startMatch(
        {{"mode", "OneOnOne"}, {"playerPicks", {player}}, {"opponentPicks", {opponent}}});
  }
  bool startTagTeam(int p0, int p1, int o0, int o1) {
    return startMatch(
        {{"mode", "tagTeam"}, {"playerPicks", {p0, p1}}, {"opponentPicks", {o0, o1}}});
  }
  bool startRoyalRumble(int player) {
    return startMatch({{"mode", "RoyalRumble"}, {"playerPicks", {player}}});
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) runHeadlessFrame(world);
  }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

  GameTagManager& tags() { return *world.findComponent<GameTagManager>(); }
  SpawnerGame& spawner() { return *world.findComponent<SpawnerGame>(true); }
  std::vector<Object*> tagged(const char* tag) { return world.findAllWithTag(tag); }

  std::string dataDir_;
  World world;
};

}  // namespace rs::test
