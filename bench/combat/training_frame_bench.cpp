// The cost of one frame of the practice ring, simulation only (no drawing): input, physics,
// the fighter's components, animation, UI layout and pointer delivery, sound bookkeeping.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_types.h"
#include "app/world_setup.h"
#include "combat/input_manager.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animation_types.h"
#include "platform/core/launch_options.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"

namespace {

std::unique_ptr<rs::World> trainingWorld(int hero, int opponents) {
  rs::registerRenderTypes();
  rs::registerUiTypes();
  rs::registerAnimationTypes();
  rs::app::registerGameTypes();
  rs::setLogToStderr(false);
  if (!std::getenv("RINGSIDE_ASSETS")) setenv("RINGSIDE_ASSETS", RINGSIDE_ASSET_DIR, 0);
  auto world = std::make_unique<rs::World>();
  rs::app::installEngineSystems(*world, true);
  rs::installUi(*world);
  rs::installAnimationSystem(*world);
  rs::launchOptions() = {{"player", hero}, {"opponents", opponents}};
  std::string error;
  if (!world->loadSceneNow("Training", &error)) return nullptr;
  for (int i = 0; i < 60; ++i) world->runFrame(1.0 / 60);
  return world;
}

// The hero standing alone in the ring (0 Flash, a slim build; 2 Hulk, a huge one).
void BM_TrainingFrameIdle(benchmark::State& state) {
  auto world = trainingWorld(static_cast<int>(state.range(0)), 0);
  if (!world) {
    state.SkipWithError("the Training scene did not load");
    return;
  }
  for (auto _ : state) world->runFrame(1.0 / 60);
}
BENCHMARK(BM_TrainingFrameIdle)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

// The hero walking back and forth and punching, alone (0) or against the practice ring's
// default opponent (1): every frame raises input and moves the body.
void BM_TrainingFrameFighting(benchmark::State& state) {
  auto world = trainingWorld(0, static_cast<int>(state.range(0)));
  if (!world) {
    state.SkipWithError("the Training scene did not load");
    return;
  }
  rs::InputState& input = rs::InputSystem::of(*world).state();
  int frame = 0;
  for (auto _ : state) {
    const bool left = (frame / 90) % 2 == 0;
    input.setKey(rs::KeyCode::Left, left);
    input.setKey(rs::KeyCode::Right, !left);
    input.setKey(rs::KeyCode::Z, frame % 20 < 2);
    world->runFrame(1.0 / 60);
    ++frame;
  }
}
BENCHMARK(BM_TrainingFrameFighting)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
