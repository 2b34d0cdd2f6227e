// Cost of one frame of the engine core with 1,000 objects of three components each.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace {

// Writes the transform every frame, scaled by the frame's delta time: at 1/60 s the object moves
// about 0.0017 along x.
struct Mover : rs::Component {
  rs::Vec3 velocity{0.1f, 0, 0};
  void onFrame() override {
    transform().setLocalPosition(transform().localPosition() + velocity * world().deltaTime());
  }
};
struct Stepper : rs::Component {
  int steps = 0;
  void onPhysicsStep() override { ++steps; }
};
// Reads back the position that Mover changes on the same object, and keeps the sum in a field.
struct Ender : rs::Component {
  float sum = 0;
  void onFrameEnd() override { sum += transform().localPosition().x; }
};

void BM_Frame(benchmark::State& state) {
  rs::WorldOptions o;
  o.assetRoots = {std::filesystem::temp_directory_path().string()};
  o.dataDir = (std::filesystem::temp_directory_path() / "ringside-bench").string();
  rs::World world(o);
  for (int i = 0; i < state.range(0); ++i) {
    rs::Object* obj = world.createObject("o" + std::to_string(i));
    obj->addComponent<Mover>();
    obj->addComponent<Stepper>();
    obj->addComponent<Ender>();
  }
  // One frame runs untimed, so work done only on the new objects' first frame stays out of the
  // measurement.
  world.runFrame(1.0 / 60);
  for (auto _ : state) world.runFrame(1.0 / 60);
  state.SetLabel(std::to_string(state.range(0)) + " objects x 3 components");
}
BENCHMARK(BM_Frame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
