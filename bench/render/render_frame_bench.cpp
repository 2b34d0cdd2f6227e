// Render frame time at 1280x720, software-rendered (Mesa llvmpipe through EGL surfaceless), for
// the arena scene: toon renderers with outlines, blob shadows, 200 particles and the HUD.
// Arguments: props around the ring, MSAA samples, outlines on or off, render scale in percent. Run
// with LP_NUM_THREADS=2 (and taskset) to see the two-core figure; the core count the process ran on
// is reported as a counter.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <thread>

#include "bench/render/arena_scene.h"
#include "platform/render/gl_api.h"
#include "platform/render/render_types.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_types.h"

namespace {

using namespace rs;

Object* hudElement(World& world, Object* parent, const char* name, RectLayout l) {
  Object* o = world.createObject(name, parent);
  auto* r = o->addComponent<UiRect>();
  r->anchorMin = l.anchorMin;
  r->anchorMax = l.anchorMax;
  r->pivot = l.pivot;
  r->anchoredPosition = l.anchoredPosition;
  r->size = l.size;
  return o;
}

void buildHud(World& world) {
  Object* canvas = world.createObject("Canvas");
  canvas->addComponent<Canvas>();
  for (int side = 0; side < 2; ++side) {
    const float ax = side ? 1.0f : 0.0f;
    Object* bar = hudElement(world, canvas, "HpBar",
                             {{ax, 1}, {ax, 1}, {ax, 1}, {side ? -60.0f : 60.0f, -60}, {640, 44}});
    bar->addComponent<Image>()->color = {0.1f, 0.08f, 0.14f, 0.9f};
    Object* fill = hudElement(world, bar, "Fill", {});
    fill->addComponent<Image>()->color = {1.0f, 0.8f, 0.1f, 1};
    auto* slider = bar->addComponent<Slider>();
    slider->fill = fill;
    slider->value = 0.7f;
    auto* name = hudElement(world, bar, "Name", {{0, 0}, {1, 0}, {0, 1}, {0, -6}, {0, 60}})
                     ->addComponent<Text>();
    name->text = side ? "DOCTOR VOLT" : "CAPTAIN COMET";
    name->font = FontFace::Title;
    name->fontSize = 54;
    name->outlineWidth = 3;
  }
}

void RenderArenaFrame(benchmark::State& state) {
  const int props = static_cast<int>(state.range(0));
  const int samples = static_cast<int>(state.range(1));
  const bool outlines = state.range(2) != 0;
  const float renderScale = state.range(3) / 100.0f;
  registerRenderTypes();
  registerUiTypes();
  World world;
  std::string error;
  auto context = createSurfacelessContext({1280, 720}, &error);
  if (!context) {
    state.SkipWithError(error.c_str());
    return;
  }
  RenderSettings settings;
  settings.msaaSamples = samples;
  settings.renderEveryFrame = true;
  settings.renderScale = renderScale;
  RenderSystem* renderer = installRenderer(world, std::move(context), settings, &error);
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  installUi(world);
  bench::buildArena(world, {props, 200});
  buildHud(world);
  if (!outlines) {
    for (MeshRenderer* r : world.findComponents<MeshRenderer>()) r->material.outline = false;
  }
  for (int i = 0; i < 60; ++i) world.runFrame(1.0 / 60);  // fill the air with particles
  glFinish();  // the warm-up frames are queued, not drawn, until something waits for them
  // RINGSIDE_BENCH_SCREENSHOT=out.png: the picture being timed, to check a speed-up kept it.
  if (const char* shot = std::getenv("RINGSIDE_BENCH_SCREENSHOT")) {
    std::string shotError;
    if (!renderer->captureNow(shot, &shotError)) state.SkipWithError(shotError.c_str());
  }

  for (auto _ : state) {
    world.runFrame(1.0 / 60);
    glFinish();  // count the GPU work, not just its submission
  }
  const RenderStats& stats = renderer->lastStats();
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles;
  state.counters["particles"] = stats.particles;
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cores"] = std::thread::hardware_concurrency();
  const char* lpThreads = std::getenv("LP_NUM_THREADS");
  state.counters["llvmpipeThreads"] = lpThreads ? std::atoi(lpThreads) : -1;
}

BENCHMARK(RenderArenaFrame)
    ->ArgNames({"props", "msaa", "outlines", "scalePercent"})
    ->Args({75, 0, 1, 100})
    ->Args({75, 4, 1, 100})
    ->Args({75, 0, 0, 100})
    ->Args({75, 0, 1, 75})
    ->Args({175, 0, 1, 100})
    ->Args({175, 4, 1, 100})
    ->Args({175, 0, 1, 75})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace
