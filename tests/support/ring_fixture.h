// The ring the game's tests stand in: a world with the engine systems a suite asks for, every
// game type registered, the process-wide events, lists and launch options put back around each
// test, and builders that make a floor, walls, fighters, opponents, targets, screens and
// cameras in a line each.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "combat/combat_types.h"
#include "combat/health_system.h"
#include "combat/player_combat.h"
#include "combat/player_movement.h"
#include "combat/unit_animator.h"
#include "combat/unit_state.h"
#include "match/ui_manager.h"
#include "opponents/enemy_ai.h"
#include "platform/animation/state_machine.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics.h"
#include "tests/support/hit_recorder.h"

namespace rs::test {

inline constexpr double kDisplayFrame = 1.0 / 60.0;  // a frame as the headless app runs it
inline constexpr double kPhysicsFrame = 0.02;        // one physics step a frame

// Sets rs::launchOptions() and clears the run summary for the life of the guard.
class LaunchOptionsGuard {
 public:
  explicit LaunchOptionsGuard(nlohmann::json options = nlohmann::json::object());
  ~LaunchOptionsGuard();
  LaunchOptionsGuard(const LaunchOptionsGuard&) = delete;
  LaunchOptionsGuard& operator=(const LaunchOptionsGuard&) = delete;

 private:
  nlohmann::json saved_;
  std::string savedSummary_;
};

// A scratch asset folder searched before the game's own assets (settings a test changes).
class ScratchAssets {
 public:
  ScratchAssets() {
    root_ = std::filesystem::temp_directory_path() /
            ("ringside_combat_" + std::to_string(::getpid()) + "_" +
             std::to_string(reinterpret_cast<uintptr_t>(this)));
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

// What every fighter built in the ring has, the player's and the opponents'.
struct RingBody {
  Object* root = nullptr;
  Object* model = nullptr;
  HealthSystem* health = nullptr;
  RigidBody* body = nullptr;
  UnitAnimator* animator = nullptr;

  Vec3 position() const { return root->transform().position(); }
};

// The player's fighter built as the hero templates build it.
struct Fighter : RingBody {
  PlayerCombat* combat = nullptr;
  PlayerMovement* movement = nullptr;
  UnitState* unitState = nullptr;
  AnimationStateMachine* machine = nullptr;

  UNITSTATE state() const { return unitState->currentState; }
};

// An opponent built as the opponent templates build it.
struct Opponent : RingBody {
  EnemyAI* ai = nullptr;
  CapsuleCollider* capsule = nullptr;

  UNITSTATE state() const { return ai->enemyState; }
};

// An attack record with a box 1 unit wide and high, 0.8 ahead at chest height.
DamageObject attackRecord(const std::string& trigger, int damage = 1, float duration = 0.5f,
                          float comboResetTime = 0.5f);

// Which engine systems a ring's world has.
enum class RingSystems {
  Bare,      // physics, silent sound and input; UI and animation only when a test asks
  Engine,    // the app's engine systems with a sound device
  Headless,  // the app's engine systems as a headless run has them
};

struct RingSetup {
  std::vector<std::string> assetRoots;  // searched before the game's own assets
  std::string dataDir;                  // empty: the player's own data folder
  RingSystems systems = RingSystems::Bare;
  double frameSeconds = kDisplayFrame;  // what frames() and seconds() step by
  std::optional<Vec3> floorSize;        // a floor made with the world, top at y = 0
};

class RingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  explicit RingTest(RingSetup setup);
  ~RingTest() override;

  // A new world whose assets are `roots` first, then the game's; the ring's systems installed.
  void makeWorld(std::vector<std::string> roots);
  // The same with the persistent keys in `dataDir` from now on.
  void makeWorld(std::vector<std::string> roots, const std::string& dataDir);
  // Everything the shipped scenes need apart from drawing: UI and animation as well.
  void installSceneSystems();

  // ---- the ring
  // A floor on "Environment" whose top is at y = 0.
  Object* makeFloor(Vec3 size);
  Object* makeWall(Vec3 centre, Vec3 size);
  // A main camera at `position` looking along -z, as the fight camera does.
  Object* makeMainCamera(Vec3 position);
  // A main camera (tagged "MainCamera") under a follow rig object, left where the rig puts it.
  Object* makeRigCamera(Object* rig = nullptr);
  // A screen manager with one screen object per name, all shown.
  UIManager* screens(const std::vector<std::string>& names);
  static Object* screen(UIManager* manager, const std::string& name);

  // ---- fighters
  // A fighter root with a body, hit points and a "Model" child carrying a UnitAnimator.
  Object* makeBareFighter(const std::string& tag, Vec3 at = {0, 0, 0}, int hp = 20);
  static UnitAnimator* animatorOf(Object* root);
  // A fighter whose feet stand at `feet`, grounded after the first frames; three-step punch and
  // kick chains (Punch1..3, Kick1..3), jump kick, ground punch and kick.
  Fighter makeFighter(Vec3 feet = {0, 0, 0});
  // Turns the fighter to face `d` at once, as a stick push and a finished turn would.
  static void face(Fighter& f, DIRECTION d);
  // An opponent whose feet stand at `feet`, unregistered until its first frame; no random
  // tuning, attacks AttackA, AttackB, AttackC, 20 hit points.
  Opponent makeOpponent(Vec3 feet, const std::string& name = "Opponent");
  // A fighter tagged "Player" on the "Player" layer with a body, a capsule and a HitRecorder.
  Object* makePlayer(Vec3 feet);
  // A 0.6 m box with a HitRecorder, centred at `centre`.
  Object* makeTarget(Vec3 centre, const std::string& tag = "Enemy",
                     const std::string& layer = "Enemy");
  // An opponent body in the registry's active list, standing at `feet` in `state`.
  Object* makeEnemy(Vec3 feet, UNITSTATE state);
  // A hit of `damage` from `inflictor`.
  static DamageObject blow(Object* inflictor, int damage = 1);

  // ---- time
  // Frames of the ring's length; they stop early once the game asks to quit.
  void frames(int count);
  void frames(int count, double dt);
  void seconds(double s);
  // Jumps the game clock; timed calls and waits due by then run in the next frame.
  void setGameTime(double t) { world.clock().gameTime = t; }
  // Animation triggers fired since `mark` (recordMark() taken before).
  std::vector<std::string> triggersSince(uint64_t mark) const;
  static uint64_t recordMark();

  InputState& input() { return InputSystem::of(world).state(); }

 private:
  RingSetup setup_;
  LaunchOptionsGuard launchOptions_;
  std::optional<World> worldSlot_;

 protected:
  // The world lives in one place, so a world made anew by makeWorld() is `world` still.
  World& world;
  Object* floor = nullptr;  // the setup's floor, if it asks for one
};

// The rings the game's suites stand in.
// The fewest systems, frames as the app runs them: health, input, screens, cameras, sounds.
RingSetup bareRing();
// The player's fighter on a 40 m floor with the test fighter's controller, a physics step a
// frame.
RingSetup fighterRing();
// Opponents on a 40 m floor with the test opponent's controller, a physics step a frame.
RingSetup opponentRing();
// A headless world as the app makes it, for the bot.
RingSetup botRing();

class CombatTest : public RingTest {
 protected:
  CombatTest() : RingTest(bareRing()) {}
};

class FighterTest : public RingTest {
 protected:
  FighterTest() : RingTest(fighterRing()) {}
};

class OpponentTest : public RingTest {
 protected:
  OpponentTest() : RingTest(opponentRing()) {}
};

class BotWorldTest : public RingTest {
 protected:
  BotWorldTest() : RingTest(botRing()) {}
};

}  // namespace rs::test
