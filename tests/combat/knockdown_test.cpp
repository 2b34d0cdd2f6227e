// The knockdown: launched up and away from the attacker, the fall, the impact, the slide out,
// lying, standing up, and the fighter untouchable all along.
#include <ostream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "combat/input_manager.h"
#include "platform/core/object.h"
#include "platform/core/records.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

using ::testing::ElementsAre;

class KnockdownTest : public FighterTest {
 protected:
  KnockdownTest() {
    hero = makeFighter();
    attacker = world.createObject("Attacker");
    seconds(0.3);  // grounded, past the first hit threshold window
    face(hero, DIRECTION::Right);
  }

  DamageObject knockdownBlow() {
    DamageObject d = attackRecord("Punch3");
    d.knockDown = true;
    d.inflictor = attacker;
    return d;
  }

  Fighter hero;
  Object* attacker = nullptr;
};

struct LaunchCase {
  float attackerX;
  DIRECTION turnsTo;
  Vec3 launch;
};
void PrintTo(const LaunchCase& c, std::ostream* os) {
  *os << "attacker at x " << c.attackerX;
}

class LaunchTest : public KnockdownTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchTest, TheFighterTurnsToTheAttackerAndFliesUpAndAwayFromIt) {
  const LaunchCase c = GetParam();
  attacker->transform().setPosition({c.attackerX, 0, 0});
  hero.combat->Hit(knockdownBlow());
  EXPECT_EQ(hero.state(), UNITSTATE::KNOCKDOWN);

  frames(1);  // the routine turns and launches at the next physics step
  EXPECT_EQ(hero.combat->currentDirection, c.turnsTo);
  EXPECT_EQ(hero.movement->currentDirection, c.turnsTo);
  EXPECT_EQ(hero.combat->fixedVelocity, c.launch);

  frames(1);  // written to the body at the step after
  EXPECT_NEAR(hero.body->velocity().x, c.launch.x, 1e-3f);
  EXPECT_GT(hero.body->velocity().y, 4.5f);
  EXPECT_EQ(hero.body->velocity().z, 0);
}

INSTANTIATE_TEST_SUITE_P(Sides, LaunchTest,
                         ::testing::Values(LaunchCase{2.0f, DIRECTION::Left, {-4, 5, 0}},
                                           LaunchCase{-2.0f, DIRECTION::Right, {4, 5, 0}},
                                           LaunchCase{0.0f, DIRECTION::Right, {4, 5, 0}}),
                         [](const auto& info) {
                           const float x = info.param.attackerX;
                           return std::string(x > 0   ? "AttackerAtGreaterX"
                                              : x < 0 ? "AttackerAtSmallerX"
                                                      : "AttackerLevel");
                         });

TEST_F(KnockdownTest, TheWholeSequenceRunsInOrderAndNothingTouchesTheFighter) {
  attacker->transform().setPosition({2.0f, 0, 0});
  const uint64_t mark = Records::count();
  hero.combat->Hit(knockdownBlow());

  std::vector<UNITSTATE> path{hero.state()};
  bool dustShown = false;
  int guard = 0;
  while (hero.state() != UNITSTATE::IDLE && ++guard < 400) {
    hero.combat->Hit(attackRecord("Punch1"));  // ignored: not in the hit set
    frames(1);
    dustShown = dustShown || world.findObject("DustPuff (copy)") != nullptr;
    if (path.back() != hero.state()) path.push_back(hero.state());
  }
  EXPECT_THAT(path, ElementsAre(UNITSTATE::KNOCKDOWN, UNITSTATE::STANDUP, UNITSTATE::IDLE));
  EXPECT_THAT(triggersSince(mark),
              ElementsAre("KnockDown_Up", "KnockDown_Down", "KnockDown_End", "StandUp"));
  EXPECT_EQ(hero.health->CurrentHp, 19);  // only the knockdown blow
  EXPECT_TRUE(dustShown);
  EXPECT_LT(hero.position().x, -0.5f);  // knocked away from the attacker
  EXPECT_NEAR(hero.body->velocity().x, 0, 1e-3f);
}

TEST_F(KnockdownTest, TheFighterStandsUpForKnockdownStandUpTime) {
  hero.combat->KnockdownStandUpTime = 0.5f;
  hero.combat->KnockdownTimeout = 0.3f;
  hero.combat->Hit(knockdownBlow());
  int guard = 0;
  while (hero.state() == UNITSTATE::KNOCKDOWN && ++guard < 400) frames(1);
  ASSERT_EQ(hero.state(), UNITSTATE::STANDUP);
  seconds(0.48);
  EXPECT_EQ(hero.state(), UNITSTATE::STANDUP);
  seconds(0.04);
  EXPECT_EQ(hero.state(), UNITSTATE::IDLE);
}

TEST_F(KnockdownTest, AKnockdownInTheAirEndsTheRunningJump) {
  InputManager::CombatInputEvent(INPUTACTION::JUMP);
  frames(6);
  ASSERT_TRUE(hero.movement->jumpInProgress);
  hero.combat->Hit(attackRecord("Punch1"));  // airborne: any unblocked hit knocks down
  EXPECT_EQ(hero.state(), UNITSTATE::KNOCKDOWN);
  frames(1);
  EXPECT_FALSE(hero.movement->jumpInProgress);
  EXPECT_FALSE(hero.movement->isRoutineRunning("JumpSequence"));
  // The jump's landing would have set LAND; the knockdown goes on to stand up instead.
  int guard = 0;
  std::vector<UNITSTATE> path{hero.state()};
  while (hero.state() != UNITSTATE::IDLE && ++guard < 400) {
    frames(1);
    if (path.back() != hero.state()) path.push_back(hero.state());
  }
  EXPECT_THAT(path, ElementsAre(UNITSTATE::KNOCKDOWN, UNITSTATE::STANDUP, UNITSTATE::IDLE));
}

TEST_F(KnockdownTest, DeathStopsTheKnockdown) {
  hero.combat->Hit(knockdownBlow());
  frames(3);
  hero.combat->Death();
  EXPECT_FALSE(hero.combat->isRoutineRunning("KnockDownSequence"));
  seconds(3.0);
  EXPECT_EQ(hero.state(), UNITSTATE::KNOCKDOWN);  // death does not change the state
}

}  // namespace
}  // namespace rs::test
