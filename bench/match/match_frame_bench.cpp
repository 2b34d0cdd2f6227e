// The cost of one frame of a match in each mode with the bot playing the player's side,
// simulation only (no drawing): the spawner, the referee, the tag manager, the fighters, their
// AI, physics, animation, the HUD and the bot. Every fighter is given hit points enough to last
// the whole measurement, so the ring stays as full as it starts; Royal Rumble is measured with
// four opponents present, the most an arrival allows. Each measurement is 50 s of play, so the
// pickups the item spawner keeps dropping every 25 s stay few, as in a real match.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_types.h"
#include "app/world_setup.h"
#include "combat/health_system.h"
#include "match/match_choices.h"
#include "platform/animation/animation_system.h"
#include "platform/core/launch_options.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_types.h"

namespace {

constexpr int kLasting = 1000000;         // hit points nobody gets through in a measurement
constexpr int kFramesMeasured = 60 * 50;  // 50 s of play

void makeLasting(rs::World& world) {
  for (rs::HealthSystem* hp : world.findComponents<rs::HealthSystem>()) {
    hp->MaxHp = kLasting;
    hp->CurrentHp = kLasting;
  }
}

std::unique_ptr<rs::World> matchWorld(const nlohmann::json& picks, int extraOpponents) {
  rs::app::registerGameTypes();
  rs::setLogToStderr(false);
  if (!std::getenv("RINGSIDE_ASSETS")) setenv("RINGSIDE_ASSETS", RINGSIDE_ASSET_DIR, 0);
  rs::WorldOptions options;
  options.dataDir =
      std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/ringside-match-bench";
  auto world = std::make_unique<rs::World>(options);
  rs::app::installEngineSystems(*world, true);
  rs::installUi(*world);
  nlohmann::json launch = picks;
  launch["autoplay"] = true;
  launch["headless"] = true;
  rs::launchOptions() = launch;
  if (!rs::applyMatchChoices(*world, launch).empty()) return nullptr;
  std::string error;
  if (!world->loadSceneNow("TeamGame", &error)) return nullptr;
  const char* arrivals[] = {"enemies/Thor", "enemies/Cyborg", "enemies/Thanos"};
  for (int i = 0; i < extraOpponents && i < 3; ++i)
    world->spawn(arrivals[i], {-5.8f + 0.8f * static_cast<float>(i), 0, i % 2 ? 2.6f : -2.6f},
                 rs::Quat::identity());
  world->runFrame(1.0 / 60);
  makeLasting(*world);
  for (int i = 0; i < 120; ++i) world->runFrame(1.0 / 60);
  return world;
}

void runMatch(benchmark::State& state, const nlohmann::json& picks, int extraOpponents) {
  auto world = matchWorld(picks, extraOpponents);
  if (!world) {
    state.SkipWithError("the TeamGame match did not start");
    return;
  }
  for (auto _ : state) {
    world->runFrame(1.0 / 60);
    // The revive offer or a slow-motion blow would stop or stretch the clock; keep it running.
    world->setTimeScale(1);
  }
  state.counters["opponents"] = static_cast<double>(world->findAllWithTag("Enemy").size());
}

void BM_OneOnOneFrame(benchmark::State& state) {
  runMatch(state, {{"mode", "OneOnOne"}, {"playerPicks", {0}}, {"opponentPicks", {3}}}, 0);
}
BENCHMARK(BM_OneOnOneFrame)->Iterations(kFramesMeasured)->Unit(benchmark::kMicrosecond);

void BM_TagTeamFrame(benchmark::State& state) {
  runMatch(state, {{"mode", "tagTeam"}, {"playerPicks", {0, 5}}, {"opponentPicks", {3, 8}}}, 0);
}
BENCHMARK(BM_TagTeamFrame)->Iterations(kFramesMeasured)->Unit(benchmark::kMicrosecond);

void BM_RoyalRumbleFrame(benchmark::State& state) {
  runMatch(state, {{"mode", "RoyalRumble"}, {"playerPicks", {2}}}, 3);
}
BENCHMARK(BM_RoyalRumbleFrame)->Iterations(kFramesMeasured)->Unit(benchmark::kMicrosecond);

}  // namespace
