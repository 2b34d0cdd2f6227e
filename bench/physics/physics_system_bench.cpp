// The same crowd as physics_bench, but as scene objects with RigidBody and CapsuleCollider:
// the cost the game pays per physics step (sync in, step, sync out, trigger scan), and of an
// attack-box query through Physics:: (which first brings the simulation up to date).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/register_physics.h"

namespace rs {
namespace {

// The world owns the objects, so physics and bodies are plain pointers that hold only while world
// lives.
struct Ring {
  World world;
  PhysicsSystem* physics;
  std::vector<RigidBody*> bodies;

  static WorldOptions options() {
    WorldOptions o;
    o.dataDir = (std::filesystem::temp_directory_path() / "ringside_physics_bench").string();
    return o;
  }

  // Starts fighters in rows of eight, 0.9 apart: number 9 stands at x = 1 * 0.9 - 3.2 = -2.3 and z
  // = -2.3. Capsules of radius 0.3 leave a gap of 0.3, so nobody starts inside a neighbour.
  explicit Ring(int fighters) : world(options()) {
    registerPhysicsTypes();
    physics = &installPhysics(world);
    Object* floor = world.createObject("Floor");
    floor->setLayer("Environment");
    // Half the box's height of 1 below zero puts its top at y = 0, where the fighters' roots
    // start.
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->size = Vec3{40, 1, 40};
    for (int i = 0; i < fighters; ++i) {
      Object* o = world.createObject("Fighter");
      o->setLayer(i == 0 ? "Player" : "Enemy");
      o->transform().setPosition({(i % 8) * 0.9f - 3.2f, 0, (i / 8) * 0.9f - 3.2f});
      auto* rb = o->addComponent<RigidBody>();
      rb->mass = 70;
      rb->lockRotationX = rb->lockRotationY = rb->lockRotationZ = true;
      auto* capsule = o->addComponent<CapsuleCollider>();
      capsule->radius = 0.3f;
      capsule->height = 1.8f;
      // Half the capsule's height, so its lower end meets the fighter's root instead of sinking
      // into the floor.
      capsule->centre = Vec3{0, 0.9f, 0};
      bodies.push_back(rb);
    }
    for (int i = 0; i < 20; ++i) physics->onPhysicsStep(World::physicsStep());
  }

  // Sets the sideways speed afresh each tick but carries the vertical speed over, with one step of
  // gravity added. Neighbours walk opposite ways and swap every 50 ticks: fighter 0 goes at -2
  // until tick 49 and at +2 from tick 50.
  void walk(int tick) {
    const float gy = Physics::gravity().y * Physics::stepLength();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      const Vec3 v = bodies[i]->velocity();
      bodies[i]->setVelocity({((tick / 50 + i) % 2) ? 2.0f : -2.0f, v.y + gy, 0.5f});
    }
  }
};

void BM_PhysicsSystemStep(benchmark::State& state) {
  Ring ring(static_cast<int>(state.range(0)));
  int tick = 0;
  for (auto _ : state) {
    ring.walk(tick++);
    ring.physics->onPhysicsStep(World::physicsStep());
  }
  state.SetLabel(std::to_string(state.range(0)) + " fighters");
}
BENCHMARK(BM_PhysicsSystemStep)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_PhysicsOverlapBoxAmong64(benchmark::State& state) {
  Ring ring(64);
  // Fighter 0 starts inside the box queried below, but its Player layer is not in this mask, so it
  // is not among the hits.
  const LayerMask targets = Physics::maskOf({"Enemy", "DestroyableObject"});
  for (auto _ : state) {
    auto hits = Physics::overlapBox({-2.8f, 1, -3.2f}, {0.5f, 0.5f, 0.5f}, Quat{}, targets);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_PhysicsOverlapBoxAmong64)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rs
