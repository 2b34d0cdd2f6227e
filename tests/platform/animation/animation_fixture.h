// A world with the animation module, a scratch asset folder in front of the game's assets, a
// small test model and a component that writes down every animation event it receives.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/state_machine.h"
#include "platform/core/component.h"
#include "platform/core/world.h"
#include "tests/platform/animation/gltf_builder.h"

namespace rs::test {

// Answers the operations fighters' clips call and remembers each call as "Name" or "Name:arg".
class EventRecorder : public Component {
 public:
  std::vector<std::string> calls;
  std::vector<double> times;  // game time of each call
  void Check4Hit() { note("Check4Hit"); }
  void Ready() { note("Ready"); }
  void PlaySFX(const std::string& sound) { note("PlaySFX:" + sound); }
  void CamShake(float intensity) { note("CamShake:" + std::to_string(intensity)); }
  int count(const std::string& call) const;

 private:
  void note(const std::string& call);
};

class AnimationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  AnimationTest();
  ~AnimationTest() override;

  // Puts a file into the scratch asset folder under `name` ("models/Dummy.gltf").
  void writeAsset(const std::string& name, const std::string& bytes);
  // A fighter root "Fighter" with a child "Model" carrying Model(file), a state machine with
  // `controller` and an EventRecorder. The machine's first frame has not run yet.
  Object* makeFighter(const std::string& modelFile, const std::string& controller,
                      bool rootMotion = false);
  void runFrames(int frames, double frameSeconds = 1.0 / 60.0);

  Object* model() const { return fighter_->transform().find("Model"); }
  AnimationStateMachine* machine() const;
  EventRecorder* recorder() const;
  Object* node(const std::string& name) const;

  std::filesystem::path dir_;
  std::unique_ptr<World> world_;
  Object* fighter_ = nullptr;
};

// The test model "models/Dummy.gltf": Root > Hips > Arm (a box), with clips
//   "Swing"  1 s: Arm turns 0 -> 90 degrees about +X, linear
//   "Walk"   1 s: Root moves 0 -> 1 m along +Z (root motion), Hips bob 0.1 m, linear
//   "Pose"   1 s: Arm steps to 45 degrees at 0.5 s (STEP)
GltfBuilder dummyModel();
constexpr float kHipsHeight = 1.0f;

}  // namespace rs::test
