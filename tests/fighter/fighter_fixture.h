// The fighter tests' ring: a floor, a player fighter built as the templates build it, things to
// hit and lying opponents, a main camera, and frames of one physics step each.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/combat_types.h"
#include "combat/health_system.h"
#include "combat/player_combat.h"
#include "combat/player_movement.h"
#include "combat/unit_animator.h"
#include "combat/unit_state.h"
#include "platform/animation/state_machine.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "tests/support/hit_recorder.h"

namespace rs::test {

struct Fighter {
  Object* root = nullptr;
  Object* model = nullptr;
  PlayerCombat* combat = nullptr;
  PlayerMovement* movement = nullptr;
  UnitState* unitState = nullptr;
  HealthSystem* health = nullptr;
  RigidBody* body = nullptr;
  UnitAnimator* animator = nullptr;
  AnimationStateMachine* machine = nullptr;

  UNITSTATE state() const { return unitState->currentState; }
  Vec3 position() const { return root->transform().position(); }
};

// An attack record with a box 1 unit wide and high, 0.8 ahead at chest height.
DamageObject attackRecord(const std::string& trigger, float duration = 0.5f,
                          float comboResetTime = 0.5f);

class FighterTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.02;  // one physics step per frame

  static void SetUpTestSuite();
  FighterTest();
  ~FighterTest() override;

  // A fighter whose feet stand at `feet`, grounded after the first frames; three-step punch and
  // kick chains (Punch1..3, Kick1..3), jump kick, ground punch and kick.
  Fighter makeFighter(Vec3 feet = {0, 0, 0});
  // A 0.6 m box with a HitRecorder, centred at `centre`.
  Object* makeTarget(Vec3 centre, const std::string& tag = "Enemy",
                     const std::string& layer = "Enemy");
  // An opponent body in the registry's active list, standing at `feet` in `state`.
  Object* makeEnemy(Vec3 feet, UNITSTATE state);
  Object* makeWall(Vec3 centre, Vec3 size);
  // A main camera at `position` looking along -z, as the fight camera does.
  Object* makeMainCamera(Vec3 position);

  void frames(int count);
  void seconds(double s);
  // Jumps the game clock; timed calls and waits due by then run in the next frame.
  void setGameTime(double t) { world.clock().gameTime = t; }
  // Animation triggers fired since `mark` (Records::count() taken before).
  std::vector<std::string> triggersSince(uint64_t mark) const;
  // Turns the fighter to face `d` at once, as a stick push and a finished turn would.
  static void face(Fighter& f, DIRECTION d);

  World world;
  Object* floor = nullptr;
};

}  // namespace rs::test
