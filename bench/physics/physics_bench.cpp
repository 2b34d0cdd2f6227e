// Cost of the physics step with a ring full of fighters, and of one attack-box overlap.
#include <benchmark/benchmark.h>

#include <vector>

#include "tests/platform/physics/physics_test_scene.h"

namespace rs::test {
namespace {

// Fighters on an 8-wide grid, walking and colliding the way a crowded Royal Rumble does.
struct Crowd {
  TestScene scene;
  std::vector<Fighter> fighters;

  explicit Crowd(int count) {
    scene.addFloor(20);
    for (int i = 0; i < count; ++i) {
      fighters.push_back(scene.addFighter({(i % 8) * 0.9f - 3.2f, 0, (i / 8) * 0.9f - 3.2f},
                                          i == 0 ? kPlayer : kEnemy));
    }
    scene.steps(20);  // settle on the floor
  }

  void walk(int tick) {
    const float gy = scene.world.gravity().y * kStep;
    for (std::size_t i = 0; i < fighters.size(); ++i) {
      const Vec3 v = scene.world.velocity(fighters[i].body);
      const float side = ((tick / 50 + i) % 2) ? 2.0f : -2.0f;
      scene.world.setVelocity(fighters[i].body, Vec3{side, v.y + gy, 0.5f});
    }
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  int tick = 0;
  for (auto _ : state) {
    crowd.walk(tick++);
    crowd.scene.world.step(kStep);
  }
  state.SetLabel(std::to_string(state.range(0)) + " fighters");
}
BENCHMARK(BM_PhysicsStep)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_AttackBoxOverlap(benchmark::State& state) {
  Crowd crowd(64);
  const LayerMask targets = layerBit(kEnemy) | layerBit(kDestroyable);
  std::size_t found = 0;
  for (auto _ : state) {
    const auto hits = crowd.scene.world.overlapBox({-2.8f, 1, -3.2f}, {0.5f, 0.5f, 0.5f},
                                                   Quat{0, 0, 0, 1}, targets);
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AttackBoxOverlap)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rs::test
