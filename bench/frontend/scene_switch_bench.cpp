// How long the front end keeps the player waiting: a new world up to the first drawn frame of
// the consent scene (the launch, less the process start), and each switch of the flow from the
// consent scene to the menu, measured as the load of the scene plus its first drawn frame at
// 1280x720 on the offscreen renderer, as a window would draw it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_types.h"
#include "app/world_setup.h"
#include "platform/backend/headless/headless_loop.h"
#include "platform/backend/sdl/video.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"

namespace {

std::unique_ptr<rs::World> drawingWorld() {
  rs::app::registerGameTypes();
  rs::setLogToStderr(false);
  if (!std::getenv("RINGSIDE_ASSETS")) setenv("RINGSIDE_ASSETS", RINGSIDE_ASSET_DIR, 0);
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  rs::WorldOptions options;
  options.dataDir = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                    "/ringside-frontend-bench";
  auto world = std::make_unique<rs::World>(options);
  rs::VideoOptions video;
  video.headless = true;
  std::string error;
  if (!rs::startVideo(*world, video, &error)) return nullptr;
  rs::app::installEngineSystems(*world, true);
  world->system<rs::RenderSystem>()->settings().renderEveryFrame = true;
  return world;
}

void BM_LaunchToFirstConsentFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto world = drawingWorld();
    if (!world || !world->loadSceneNow("Consent")) {
      state.SkipWithError("no world or no consent scene");
      return;
    }
    rs::runHeadlessFrame(*world);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
// Registered first, so its one iteration is the process's first: the graphics driver and the
// fonts are loaded cold, as at a launch. The repeated run is the same with them warm.
BENCHMARK(BM_LaunchToFirstConsentFrame)
    ->Name("BM_LaunchToFirstConsentFrame/cold")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_LaunchToFirstConsentFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// From `from`, loading `to` and drawing its first frame.
void BM_SceneSwitch(benchmark::State& state, const char* from, const char* to) {
  auto world = drawingWorld();
  if (!world || !world->loadSceneNow(from)) {
    state.SkipWithError("no world or no scene");
    return;
  }
  for (int i = 0; i < 3; ++i) rs::runHeadlessFrame(*world);
  for (auto _ : state) {
    world->loadScene(to);
    rs::runHeadlessFrame(*world);  // the load happens at the end of this frame
    rs::runHeadlessFrame(*world);  // and its first frame is drawn
    state.PauseTiming();
    world->loadSceneNow(from);
    rs::runHeadlessFrame(*world);
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(BM_SceneSwitch, ConsentToSplash, "Consent", "Splash")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_SceneSwitch, SplashToMainMenu, "Splash", "MainMenu")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_SceneSwitch, MainMenuAgain, "MainMenu", "MainMenu")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
