/*
 * Builds a throwaway world for each animation test and hands out the parts of one fighter in it.
 * Files written with writeAsset land in a scratch folder that the world searches before the game's
 * assets; makeFighter writes a template there, spawns it and keeps it as the current fighter. The
 * lookups for the machine, recorder and nodes all go through that fighter's "Model" child, so
 * makeFighter has to come first. The dummy model supplies clips with motion simple enough to work
 * out by hand.
 */
#include "tests/platform/animation/animation_fixture.h"

#include <unistd.h>
#include <atomic>
#include <fstream>

#include "platform/animation/animation_system.h"
#include "platform/animation/animation_types.h"
#include "platform/animation/model.h"
#include "platform/core/registry.h"

namespace rs::test {

// Matches the whole text, argument included: "PlaySFX" alone does not count a call noted as
// "PlaySFX:FootStep".
int EventRecorder::count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Both lists grow together, so times[i] is the game time of calls[i].
void EventRecorder::note(const std::string& call) {
  calls.push_back(call);
  times.push_back(world().time());
}

// The operation names are the strings that clip events call, so they have to match the clips'
// spelling. Types are registered before any world of the suite is built.
void AnimationTest::SetUpTestSuite() {
  registerAnimationTypes();
  registerComponent<EventRecorder>("EventRecorder")
      .op("Check4Hit", &EventRecorder::Check4Hit)
      .op("Ready", &EventRecorder::Ready)
      .op("PlaySFX", &EventRecorder::PlaySFX)
      .op("CamShake", &EventRecorder::CamShake);
}

AnimationTest::AnimationTest() {
  static std::atomic<int> counter{0};
  // The process id separates tests run side by side, the counter separates fixtures within one
  // process.
  dir_ = std::filesystem::temp_directory_path() /
         ("ringside-anim-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(dir_ / "data");
  const char* assets = std::getenv("RINGSIDE_ASSETS");
  WorldOptions options;
  // The scratch folder comes first so that a test's file wins over a game asset of the same name.
  // An unset or empty RINGSIDE_ASSETS falls back to "assets".
  options.assetRoots = {dir_.string(), assets && *assets ? assets : "assets"};
  options.dataDir = (dir_ / "data").string();
  // A fixed seed makes random choices repeat from run to run.
  options.seed = 7;
  world_ = std::make_unique<World>(options);
  installAnimationSystem(*world_);
  writeAsset("models/Dummy.gltf", dummyModel().gltfEmbedded());
}

AnimationTest::~AnimationTest() {
  // The world goes before the folder it reads from and writes to. The error_code overload keeps a
  // failed delete from throwing out of the destructor.
  world_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void AnimationTest::writeAsset(const std::string& name, const std::string& bytes) {
  std::filesystem::path p = dir_ / name;
  std::filesystem::create_directories(p.parent_path());
  // Binary mode keeps the bytes of models exact on platforms that translate line ends.
  std::ofstream(p, std::ios::binary) << bytes;
}

Object* AnimationTest::makeFighter(const std::string& modelFile, const std::string& controller,
                                   bool rootMotion) {
  // Through a template file, as the game makes fighters: fields are set before any hook runs.
  nlohmann::json machine = {{"type", "AnimationStateMachine"},
                            {"controller", controller},
                            {"applyRootMotion", rootMotion}};
  nlohmann::json t = {
      {"name", "Fighter"},
      {"children",
       {{{"name", "Model"},
         {"components",
          {{{"type", "Model"}, {"file", modelFile}}, machine, {{"type", "EventRecorder"}}}}}}}};
  static int serial = 0;
  // A new name for each call keeps one fighter's template file from overwriting another's.
  const std::string name = "TestFighter" + std::to_string(serial++);
  writeAsset("templates/" + name + ".json", t.dump());
  // Only the latest fighter is remembered; a second call redirects machine(), recorder() and
  // node() to the new one.
  fighter_ = world_->spawn(name, {}, Quat{});
  EXPECT_NE(fighter_, nullptr) << "the test fighter template did not load";
  return fighter_;
}

void AnimationTest::runFrames(int frames, double frameSeconds) {
  for (int i = 0; i < frames; ++i) world_->runFrame(frameSeconds);
}

AnimationStateMachine* AnimationTest::machine() const {
  return model()->getComponent<AnimationStateMachine>();
}

EventRecorder* AnimationTest::recorder() const {
  return model()->getComponent<EventRecorder>();
}

// Gives null when the child has no Model component; a fighter must already have been made.
Object* AnimationTest::node(const std::string& name) const {
  if (Model* m = model()->getComponent<Model>()) return m->findNode(name);
  return nullptr;
}

// Node positions are relative to their parent, so at rest the arm sits at (0.2, 1.4, 0): hips at 1
// plus 0.4.
GltfBuilder dummyModel() {
  GltfBuilder b;
  int root = b.node("Root");
  int hips = b.node("Hips", root, {0, kHipsHeight, 0});
  int arm = b.node("Arm", hips, {0.2f, 0.4f, 0});
  b.box(arm, {0.05f, 0.2f, 0.05f}, {0.8f, 0.1f, 0.1f, 1}, {0.2f, 0, 0, 1});
  Quat quarter = Quat::angleAxis(90, {1, 0, 0});
  b.channel("Swing", arm, "rotation", {0, 1},
            {0, 0, 0, 1, quarter.x, quarter.y, quarter.z, quarter.w});
  b.channel("Walk", root, "translation", {0, 1}, {0, 0, 0, 0, 0, 1});
  // Channel values replace the node's rest position instead of adding to it, so the hips' height
  // is repeated in each key: 1, 1.1, 1.
  b.channel("Walk", hips, "translation", {0, 0.5f, 1},
            {0, kHipsHeight, 0, 0, kHipsHeight + 0.1f, 0, 0, kHipsHeight, 0});
  Quat eighth = Quat::angleAxis(45, {1, 0, 0});
  // The 45 degree key is given twice, at 0.5 and 1, so that the clip lasts a full second.
  b.channel(
      "Pose", arm, "rotation", {0, 0.5f, 1},
      {0, 0, 0, 1, eighth.x, eighth.y, eighth.z, eighth.w, eighth.x, eighth.y, eighth.z, eighth.w},
      "STEP");
  return b;
}

}  // namespace rs::test
