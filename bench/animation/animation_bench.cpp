// The animation step's cost per fighter per frame: a hero of the roster with the player's
// controller, walking (one clip) or in the middle of a cross-fade (two clips), with its events.
// Goal: under 10 us per fighter.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/animation/animation_system.h"
#include "platform/animation/animation_types.h"
#include "platform/animation/state_machine.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/template_library.h"
#include "platform/core/world.h"

namespace {

// Stands in for the fighter's animation wrapper, so events have someone to call.
class EventSink : public rs::Component {
 public:
  int calls = 0;
  void PlaySFX(const std::string&) { ++calls; }
  void Ready() { ++calls; }
  void Check4Hit() { ++calls; }
};

struct Arena {
  std::unique_ptr<rs::World> world;
  std::vector<rs::AnimationStateMachine*> machines;
};

Arena makeArena(int fighters) {
  static bool registered = [] {
    rs::registerAnimationTypes();
    rs::registerComponent<EventSink>("EventSink")
        .op("PlaySFX", &EventSink::PlaySFX)
        .op("Ready", &EventSink::Ready)
        .op("Check4Hit", &EventSink::Check4Hit);
    return true;
  }();
  (void)registered;
  Arena a;
  rs::WorldOptions options;
  options.assetRoots = {RINGSIDE_SOURCE_DIR "/assets"};
  options.dataDir = (std::filesystem::temp_directory_path() / "ringside-bench-data").string();
  a.world = std::make_unique<rs::World>(options);
  rs::installAnimationSystem(*a.world);
  rs::ObjectSpec spec;
  std::string error;
  const char* text = R"({"name": "Fighter", "children": [{"name": "Model", "components": [
      {"type": "Model", "file": "models/Flash.glb"},
      {"type": "AnimationStateMachine", "controller": "controllers/Player.json"},
      {"type": "EventSink"}]}]})";
  if (!a.world->templates().parseObjectText(text, "bench", spec, &error))
    throw std::runtime_error(error);
  for (int i = 0; i < fighters; ++i) {
    rs::Object* o = a.world->instantiate(spec, nullptr, &error);
    if (!o) throw std::runtime_error(error);
    o->transform().setPosition({i * 1.5f, 0, 0});
    a.machines.push_back(o->transform().find("Model")->getComponent<rs::AnimationStateMachine>());
  }
  a.world->runFrame(1.0 / 60);  // starts every machine
  return a;
}

void BM_AnimateWalking(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Arena a = makeArena(n);
  for (auto* m : a.machines) m->SetFloat("MovementSpeed", 3);
  rs::AnimationSystem& system = rs::AnimationSystem::of(*a.world);
  system.onAnimate(0.5);  // through the fade into the walk
  for (auto _ : state) system.onAnimate(1.0 / 60);
  state.counters["per_fighter"] = benchmark::Counter(
      n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimateWalking)->Arg(1)->Arg(4)->Arg(16);

// Every frame some fighter starts a punch, so machines spend their time cross-fading two clips.
void BM_AnimateFading(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Arena a = makeArena(n);
  rs::AnimationSystem& system = rs::AnimationSystem::of(*a.world);
  int frame = 0;
  const char* attacks[] = {"Punch1", "Punch2", "Kick1", "Kick2"};
  for (auto _ : state) {
    if (frame % 3 == 0) a.machines[frame % n]->SetTrigger(attacks[frame % 4]);
    system.onAnimate(1.0 / 60);
    ++frame;
  }
  state.counters["per_fighter"] = benchmark::Counter(
      n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimateFading)->Arg(1)->Arg(4)->Arg(16);

}  // namespace
