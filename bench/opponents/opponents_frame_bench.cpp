// The simulation cost of one frame of the practice ring with 1, 4, 16 and 64 opponents fighting the
// autoplay bot: decisions, probes, attacks, hit reactions, physics, animation and sound (silent
// output), no rendering. Both sides take no damage, so the fight goes on for as long as the
// benchmark runs instead of ending when one side is beaten.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_types.h"
#include "app/world_setup.h"
#include "autoplay/autoplay_bot.h"
#include "combat/health_system.h"
#include "opponents/enemy_ai.h"
#include "opponents/enemy_manager.h"
#include "opponents/training_opponents.h"
#include "platform/animation/animation_system.h"
#include "platform/core/launch_options.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kWarmUpFrames = 180;  // everyone spawned, started and in the fight

std::unique_ptr<rs::World> makeFight(int opponents) {
  rs::app::registerGameTypes();
  rs::setLogToStderr(false);
  rs::EnemyManager::enemyList.clear();
  rs::launchOptions() = {{"opponents", opponents}, {"botLevel", 3}};
  rs::WorldOptions options;
  options.assetRoots = {RINGSIDE_ASSET_DIR};
  options.seed = 7;
  auto world = std::make_unique<rs::World>(options);
  rs::app::installEngineSystems(*world);
  rs::installAnimationSystem(*world);
  std::string error;
  if (!world->loadSceneNow("Training", &error)) return nullptr;
  if (!world->findComponent<rs::TrainingOpponents>())
    world->createObject("TrainingOpponents")->addComponent<rs::TrainingOpponents>();
  if (rs::Object* hero = world->findWithTag("Player")) hero->addComponent<rs::AutoplayBot>();
  world->runFrame(kFrame);
  world->runFrame(kFrame);
  for (rs::HealthSystem* hp : world->findComponents<rs::HealthSystem>()) hp->invulnerable = true;
  for (int i = 0; i < kWarmUpFrames; ++i) world->runFrame(kFrame);
  return world;
}

// Out of line so that a profiler can collect only the measured frames:
// valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*measuredFrame*'
[[gnu::noinline]] void measuredFrame(rs::World& world) {
  world.runFrame(kFrame);
}

void BM_FrameWithOpponents(benchmark::State& state) {
  const int opponents = static_cast<int>(state.range(0));
  std::unique_ptr<rs::World> world = makeFight(opponents);
  if (!world) {
    state.SkipWithError("the Training scene does not load");
    return;
  }
  const size_t spawned = world->findComponents<rs::EnemyAI>().size();
  for (auto _ : state) measuredFrame(*world);
  int inRing = 0;  // a fight that threw opponents off the floor would measure less than it says
  for (rs::EnemyAI* e : world->findComponents<rs::EnemyAI>())
    if (e->transform().position().y > -1) ++inRing;
  state.counters["opponents"] = static_cast<double>(spawned);
  state.counters["inRing"] = inRing;
  state.SetLabel(std::to_string(spawned) + " opponents against the bot");
}

// RINGSIDE_BENCH_FRAMES=N measures exactly N frames per run: under a profiler the slowed clock
// would otherwise choose how many frames run, and the counts would not compare.
const benchmark::internal::Benchmark* const registered = [] {
  benchmark::internal::Benchmark* b =
      benchmark::RegisterBenchmark("BM_FrameWithOpponents", BM_FrameWithOpponents);
  b->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);
  if (const char* frames = std::getenv("RINGSIDE_BENCH_FRAMES")) b->Iterations(std::atoi(frames));
  return b;
}();

}  // namespace
