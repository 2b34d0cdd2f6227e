// The scene switches around the selection scene, simulation only (no drawing): into
// "CharSelection" (its thirteen heroes twice over, the screens, the first frame), and from there
// into the match "TeamGame" with a One on One picked. Both are measured in a running world, as a
// player meets them; a fresh world's first switch, which also reads every model file, is
// measured apart.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_types.h"
#include "app/world_setup.h"
#include "match/global_game_data_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/ui_types.h"

namespace {

constexpr double kFrame = 1.0 / 60;

std::unique_ptr<rs::World> headlessWorld() {
  rs::app::registerGameTypes();
  rs::setLogToStderr(false);
  if (!std::getenv("RINGSIDE_ASSETS")) setenv("RINGSIDE_ASSETS", RINGSIDE_ASSET_DIR, 0);
  rs::WorldOptions options;
  options.dataDir = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                    "/ringside-frontend-bench";
  auto world = std::make_unique<rs::World>(options);
  rs::app::installEngineSystems(*world, true);
  rs::installUi(*world);
  return world;
}

bool enter(rs::World& world, const char* scene) {
  std::string error;
  if (!world.loadSceneNow(scene, &error)) return false;
  world.runFrame(kFrame);
  return true;
}

void BM_FirstSwitchToCharSelection(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = headlessWorld();
    state.ResumeTiming();
    if (!enter(*world, "CharSelection")) state.SkipWithError("CharSelection does not load");
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstSwitchToCharSelection)->Unit(benchmark::kMillisecond);

void BM_SwitchToCharSelection(benchmark::State& state) {
  auto world = headlessWorld();
  enter(*world, "CharSelection");
  for (auto _ : state)
    if (!enter(*world, "CharSelection")) state.SkipWithError("CharSelection does not load");
}
BENCHMARK(BM_SwitchToCharSelection)->Unit(benchmark::kMillisecond);

void BM_SwitchCharSelectionToTeamGame(benchmark::State& state) {
  auto world = headlessWorld();
  rs::GlobalGameDataManager::gameMode = rs::GameMode::OneOnOne;
  enter(*world, "CharSelection");
  enter(*world, "TeamGame");
  for (auto _ : state) {
    state.PauseTiming();
    enter(*world, "CharSelection");
    state.ResumeTiming();
    if (!enter(*world, "TeamGame")) state.SkipWithError("TeamGame does not load");
  }
}
BENCHMARK(BM_SwitchCharSelectionToTeamGame)->Unit(benchmark::kMillisecond);

}  // namespace
