// Shared pieces of the bot tests: a headless world as the app makes it, launch options that
// each test sets and that are put back afterwards, and a quick way to draw a ring as the bot
// sees it.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_types.h"
#include "app/world_setup.h"
#include "autoplay/ring_view.h"
#include "platform/core/launch_options.h"
#include "platform/core/world.h"

namespace rs::test {

inline constexpr double kFrameSeconds = 1.0 / 60.0;

// Sets rs::launchOptions() for the life of the guard.
class LaunchOptionsGuard {
 public:
  explicit LaunchOptionsGuard(nlohmann::json options = nlohmann::json::object())
      : saved_(launchOptions()), savedSummary_(runSummary()) {
    launchOptions() = std::move(options);
    runSummary().clear();
  }
  ~LaunchOptionsGuard() {
    launchOptions() = saved_;
    runSummary() = savedSummary_;
  }

 private:
  nlohmann::json saved_;
  std::string savedSummary_;
};

class BotWorldTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { app::registerGameTypes(); }
  BotWorldTest() { app::installEngineSystems(world, /*headless=*/true); }

  void frames(int count) {
    for (int i = 0; i < count && !world.platform().quitRequested(); ++i)
      world.runFrame(kFrameSeconds);
  }

  LaunchOptionsGuard options;
  World world;
};

// The bot's fighter at `position` facing `facing` (+1 towards world +x), idle and unhurt.
inline RingView ringAround(Vec3 position, int facing, double time = 1.0) {
  RingView view;
  view.time = time;
  view.self.position = position;
  view.self.facing = facing;
  return view;
}

inline OpponentView opponentAt(uint64_t id, Vec3 position, UNITSTATE state = UNITSTATE::IDLE) {
  OpponentView o;
  o.id = id;
  o.position = position;
  o.state = state;
  return o;
}

}  // namespace rs::test
