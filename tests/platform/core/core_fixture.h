// Shared pieces of the core tests: a world over a scratch asset folder, and small
// components that write down what happens to them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/core/world.h"

namespace rs::test {

// Every hook call of every Probe, as "name.hook".
inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

struct Probe : Component {
  std::string label = "probe";
  int counter = 0;
  float speed = 1.5f;
  std::vector<int> values;
  ObjectRef target;
  Ref<Probe> partner;

  void note(const std::string& hook) { journal().push_back(label + "." + hook); }
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); }
  void onFrame() override { note("frame"); }
  void onPhysicsStep() override { note("step"); }
  void onFrameEnd() override { note("end"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

  void Bump() { ++counter; }
  void Add(int n) { counter += n; }
  int Twice(int n) { return 2 * n; }
};

// A component with no frame hooks at all.
struct Quiet : Component {
  int hits = 0;
  void Hit() { ++hits; }
};

inline void registerProbeTypes() {
  registerComponent<Probe>("Probe")
      .field<&Probe::label>()
      .field<&Probe::counter>()
      .field<&Probe::speed>()
      .field<&Probe::values>()
      .field<&Probe::target>()
      .field<&Probe::partner>()
      .op("Bump", &Probe::Bump)
      .op("Add", &Probe::Add)
      .op("Twice", &Probe::Twice);
  registerComponent<Quiet>("Quiet").op("Hit", &Quiet::Hit);
}

// A world over a fresh asset folder and data folder; files are written with put().
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerProbeTypes();
    journal().clear();
    static int serial = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("ringside-core-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "assets");
    put("project.json", R"({"tags":["Player","Enemy"],"scenes":["One","Two"]})");
    makeWorld();
  }
  void TearDown() override {
    world_.reset();
    std::filesystem::remove_all(root_);
  }
  void makeWorld() {
    world_.reset();
    WorldOptions o;
    o.assetRoots = {(root_ / "assets").string()};
    o.dataDir = (root_ / "data").string();
    world_ = std::make_unique<World>(o);
  }
  void put(const std::string& name, const std::string& text) {
    auto path = root_ / "assets" / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) world_->runFrame(1.0 / 60.0);
  }
  World& w() { return *world_; }
  std::filesystem::path root_;
  std::unique_ptr<World> world_;
};

}  // namespace rs::test
