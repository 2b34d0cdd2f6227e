// The opponent tests' ring: a floor, opponents built as their templates build them (body,
// capsule, hit points, EnemyAI, a model child with an animation state machine and
// UnitAnimator), a target fighter that records the hits it takes, and frames of one physics
// step each.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/combat_types.h"
#include "combat/health_system.h"
#include "combat/unit_animator.h"
#include "opponents/enemy_ai.h"
#include "platform/animation/state_machine.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "tests/support/hit_recorder.h"

namespace rs::test {

struct Opponent {
  Object* root = nullptr;
  Object* model = nullptr;
  EnemyAI* ai = nullptr;
  HealthSystem* health = nullptr;
  RigidBody* body = nullptr;
  CapsuleCollider* capsule = nullptr;
  UnitAnimator* animator = nullptr;

  UNITSTATE state() const { return ai->enemyState; }
  Vec3 position() const { return root->transform().position(); }
};

// An attack record with a 1 unit box 0.8 ahead at chest height.
DamageObject attackRecord(const std::string& trigger, int damage = 1, float duration = 0.5f);

class OpponentTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.02;  // one physics step per frame

  static void SetUpTestSuite();
  OpponentTest();
  ~OpponentTest() override;

  // An opponent whose feet stand at `feet`, unregistered until its first frame; no random
  // tuning, attacks AttackA, AttackB, AttackC, 20 hit points.
  Opponent makeOpponent(Vec3 feet, const std::string& name = "Opponent");
  // A fighter tagged "Player" on the "Player" layer with a body, a capsule and a HitRecorder.
  Object* makePlayer(Vec3 feet);
  Object* makeWall(Vec3 centre, Vec3 size);
  // A hit of `damage` from `inflictor`.
  static DamageObject blow(Object* inflictor, int damage = 1);

  void frames(int count);
  void seconds(double s);
  std::vector<std::string> triggersSince(uint64_t mark) const;
  static uint64_t recordMark();

  World world;
  Object* floor = nullptr;
};

}  // namespace rs::test
