// A world for the combat-core tests: physics installed, every game type registered, the
// process-wide events and lists cleared, and builders that make a ring floor, a fighter, a
// screen manager or a camera rig in a line each.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "combat/global_audio_player.h"
#include "combat/health_system.h"
#include "combat/input_manager.h"
#include "combat/unit_animator.h"
#include "match/ui_manager.h"
#include "opponents/enemy_actions.h"
#include "opponents/enemy_manager.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animation_types.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/register_physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"
#include "tests/support/fresh_process.h"

namespace rs::test {

inline constexpr double kFrame = 1.0 / 60.0;

// A scratch asset folder searched before the game's own assets (settings a test changes).
class ScratchAssets {
 public:
  ScratchAssets() {
    root_ = std::filesystem::temp_directory_path() /
            ("ringside_combat_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(root_);
  }
  ~ScratchAssets() { std::filesystem::remove_all(root_); }
  void write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((root_ / name).parent_path());
    std::ofstream(root_ / name) << text;
  }
  std::string root() const { return root_.string(); }

 private:
  std::filesystem::path root_;
};

class CombatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerRenderTypes();
    registerUiTypes();
    registerAnimationTypes();
    app::registerGameTypes();
    clearStatics();
    makeWorld({});
  }

  void TearDown() override {
    world.reset();
    clearStatics();
  }

  // A new world whose assets are `roots` first, then the game's; its persistent keys live in
  // `dataDir` (empty: the default place).
  void makeWorld(std::vector<std::string> roots, const std::string& dataDir = {}) {
    world.reset();
    WorldOptions options;
    options.dataDir = dataDir;
    if (!roots.empty()) {
      const char* game = std::getenv("RINGSIDE_ASSETS");
      roots.push_back(game ? game : "assets");
      options.assetRoots = std::move(roots);
    }
    world = std::make_unique<World>(options);
    installPhysics(*world);
    AudioSystem::install(*world, SoundOutputKind::Silent);
    InputSystem::install(*world);
  }

  // Everything the shipped scenes need apart from drawing: UI and animation as well.
  void installSceneSystems() {
    installUi(*world);
    installAnimationSystem(*world);
  }

  static void clearStatics() { freshProcessState(); }

  void frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) world->runFrame(dt);
  }

  // A 20 x 20 floor on "Environment" whose top is at y = 0.
  Object* floor() {
    Object* o = world->createObject("Floor");
    o->setLayer("Environment");
    o->transform().setPosition({0, -0.5f, 0});
    o->addComponent<BoxCollider>()->size = {20, 1, 20};
    return o;
  }

  // A fighter root with a body, hit points and a "Model" child carrying a UnitAnimator.
  Object* fighter(const std::string& tag, Vec3 at = {0, 0, 0}, int hp = 20) {
    Object* root = world->createObject(tag == "Enemy" ? "Opponent" : "Hero");
    root->setTag(tag);
    root->setLayer(tag == "Enemy" ? "Enemy" : "Player");
    root->transform().setPosition(at);
    auto* body = root->addComponent<RigidBody>();
    body->lockRotationX = body->lockRotationY = body->lockRotationZ = true;
    auto* capsule = root->addComponent<CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    capsule->centre = {0, 0.9f, 0};
    auto* health = root->addComponent<HealthSystem>();
    health->MaxHp = health->CurrentHp = hp;
    world->createObject("Model", root)->addComponent<UnitAnimator>();
    return root;
  }

  UnitAnimator* animatorOf(Object* root) {
    return root->transform().find("Model")->getComponent<UnitAnimator>();
  }

  // A screen manager with one screen object per name, all shown.
  UIManager* screens(const std::vector<std::string>& names) {
    Object* ui = world->createObject("UI");
    auto* manager = ui->addComponent<UIManager>();
    for (const std::string& name : names)
      manager->UIMenus.push_back({name, world->createObject(name, ui)});
    return manager;
  }

  Object* screen(UIManager* manager, const std::string& name) {
    for (auto& s : manager->UIMenus)
      if (s.UI_Name == name) return s.UI_Object.get();
    return nullptr;
  }

  // A main camera (tagged "MainCamera") under a follow rig object.
  Object* mainCamera(Object* rig = nullptr) {
    Object* cam = world->createObject("Main Camera", rig);
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    return cam;
  }

  InputState& input() { return InputSystem::of(*world).state(); }

  std::unique_ptr<World> world;
};

}  // namespace rs::test
