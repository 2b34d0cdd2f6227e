// Receiving attacks: the hit threshold window, blocking from the front and from behind, the
// stagger with its push, the hit series that ends in a knockdown, holding block, and death.
#include <set>

#include <ostream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "combat/input_manager.h"
#include "match/cam_shake.h"
#include "opponents/enemy_manager.h"
#include "platform/core/object.h"
#include "platform/core/records.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DefenceTest : public FighterTest {
 protected:
  DefenceTest() {
    hero = makeFighter();
    camera = makeMainCamera({0, 3, 6});
    shake = camera->addComponent<CamShake>();
    shake->camShakeX.keys = {{0, 1}};  // the offset along x is the shake's intensity
    attacker = world.createObject("Attacker");
    attacker->transform().setPosition({1.0f, 0, 0});
    // Past the first hit threshold window, which opens at time 0.
    seconds(0.3);
    face(hero, DIRECTION::Left);  // towards the attacker
  }

  DamageObject blow(int damage = 2) {
    DamageObject d = attackRecord("Punch1");
    d.damage = damage;
    d.inflictor = attacker;
    return d;
  }

  float shakeOffset() const { return camera->transform().localPosition().x; }

  void holdDefend() {
    InputManager::defendKeyDown = true;
    frames(1);
    ASSERT_EQ(hero.state(), UNITSTATE::DEFEND);
  }

  Fighter hero;
  Object* camera = nullptr;
  CamShake* shake = nullptr;
  Object* attacker = nullptr;
};

struct ThresholdCase {
  float gap;  // seconds between the two hits
  bool secondLands;
};
void PrintTo(const ThresholdCase& c, std::ostream* os) {
  *os << "gap " << c.gap << " s";
}

class HitThresholdTest : public DefenceTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(HitThresholdTest, ASecondHitInsideTheWindowIsIgnoredCompletely) {
  setGameTime(10.0);
  hero.combat->Hit(blow());
  ASSERT_EQ(hero.health->CurrentHp, 18);
  frames(20);  // the first shake is over
  ASSERT_EQ(shakeOffset(), 0);

  // Sum in single precision, as the window test does, so "exactly 0.2 s" is exact.
  setGameTime(static_cast<double>(hero.combat->LastHitTime + GetParam().gap));
  const uint64_t mark = Records::count();
  hero.combat->Hit(blow());
  EXPECT_EQ(hero.health->CurrentHp, GetParam().secondLands ? 16 : 18);
  EXPECT_EQ(shakeOffset() != 0, GetParam().secondLands);
  EXPECT_EQ(triggersSince(mark).size(), GetParam().secondLands ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Gaps, HitThresholdTest,
                         ::testing::Values(ThresholdCase{0.1f, false}, ThresholdCase{0.19f, false},
                                           ThresholdCase{0.2f, true}, ThresholdCase{0.5f, true}),
                         [](const auto& info) {
                           return "Gap" + std::to_string(static_cast<int>(info.param.gap * 100)) +
                                  "cs";
                         });

TEST_F(DefenceTest, TheThresholdAndTheSeriesGapHoldExactlyAtAnyTimeOfAMatch) {
  std::string secondLost, seriesGoneOn;
  for (int pair = 0; pair < 60; ++pair) {
    setGameTime(20.0 + pair * 97.3);  // up to an hour and a half into a match
    frames(30);                       // the stagger of the hits before is over
    hero.combat->Hit(blow(0));
    ASSERT_EQ(hero.combat->hitKnockDownCount, 1) << "a new series at " << world.time();
    frames(10);  // hitThreshold, 0.2 s, in frames of 0.02 s
    hero.combat->Hit(blow(0));
    if (hero.combat->hitKnockDownCount != 2) {
      secondLost += " " + std::to_string(world.time());
      continue;
    }
    frames(100);  // hitKnockDownResetTime, 2 s
    hero.combat->Hit(blow(0));
    if (hero.combat->hitKnockDownCount != 1) seriesGoneOn += " " + std::to_string(world.time());
  }
  EXPECT_EQ(secondLost, "") << "a hit 0.2 s after the last was ignored at these game times";
  EXPECT_EQ(seriesGoneOn, "") << "a hit 2 s after the last went on with the series at these times";
}

struct BlockCase {
  const char* name;
  float attackerX;  // the fighter faces +x
  bool unblockable;
  bool blockFromBehind;
  bool blocked;
};
void PrintTo(const BlockCase& c, std::ostream* os) {
  *os << c.name;
}

class BlockTest : public DefenceTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockTest, ABlockStopsHitsFromTheFrontUnlessUnblockable) {
  const BlockCase c = GetParam();
  attacker->transform().setPosition({c.attackerX, 0, 0});
  hero.combat->blockAttacksFromBehind = c.blockFromBehind;
  hero.combat->hitKnockBackForce = 2.5f;  // tells the block push from the stagger push
  holdDefend();
  const float lastHit = hero.combat->LastHitTime;

  DamageObject d = blow();
  d.DefenceOverride = c.unblockable;
  hero.combat->Hit(d);
  EXPECT_EQ(shakeOffset(), PlayerCombat::kHitShake);  // blocked or not, the view shakes

  if (c.blocked) {
    EXPECT_EQ(hero.health->CurrentHp, 20);
    EXPECT_EQ(hero.state(), UNITSTATE::DEFEND);
    EXPECT_EQ(hero.combat->LastHitTime, lastHit);
    EXPECT_EQ(hero.combat->hitKnockDownCount, 0);
    EXPECT_NE(world.findObject("BlockFlash (copy)"), nullptr);
  } else {
    EXPECT_EQ(hero.health->CurrentHp, 18);
    EXPECT_EQ(hero.state(), UNITSTATE::HIT);
    EXPECT_FALSE(hero.machine->GetBool("Defend"));
    EXPECT_EQ(world.findObject("BlockFlash (copy)"), nullptr);
  }

  // The push runs at the next physics step: backwards when the attacker is in front.
  InputManager::defendKeyDown = false;
  frames(1);
  const float facesAttacker = c.attackerX > 0 ? 1.0f : -1.0f;
  const float strength = c.blocked ? 2.5f : PlayerCombat::kHitPushForce;
  EXPECT_NEAR(hero.body->velocity().x, -facesAttacker * strength, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, BlockTest,
    ::testing::Values(BlockCase{"FromTheFront", 1.0f, false, false, true},
                      BlockCase{"FromBehind", -1.0f, false, false, false},
                      BlockCase{"FromBehindWithBlockFromBehind", -1.0f, false, true, true},
                      BlockCase{"UnblockableFromTheFront", 1.0f, true, false, false},
                      BlockCase{"UnblockableWithBlockFromBehind", -1.0f, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DefenceTest, AStaggerFiresOneOfTheTwoHitTriggersAndRecovers) {
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    const uint64_t mark = Records::count();
    hero.combat->Hit(blow(0));
    const auto fired = triggersSince(mark);
    ASSERT_EQ(fired.size(), 1u);
    seen.insert(fired[0]);
    EXPECT_EQ(hero.state(), UNITSTATE::HIT);
    seconds(0.38);
    EXPECT_EQ(hero.state(), UNITSTATE::HIT);
    seconds(0.04);  // hitRecoveryTime 0.4
    EXPECT_EQ(hero.state(), UNITSTATE::IDLE);
    seconds(2.0);  // a new series each time
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Hit1", "Hit2"}));
}

TEST_F(DefenceTest, TheThirdHitOfASeriesKnocksDownAndALateHitStartsANewSeries) {
  std::vector<UNITSTATE> after;
  for (int i = 0; i < 3; ++i) {
    hero.combat->Hit(blow(1));
    after.push_back(hero.state());
    seconds(0.5);
  }
  EXPECT_THAT(after, ElementsAre(UNITSTATE::HIT, UNITSTATE::HIT, UNITSTATE::KNOCKDOWN));
  EXPECT_EQ(hero.combat->hitKnockDownCount, 0);

  seconds(4.0);  // down, up and well past the series gap
  ASSERT_EQ(hero.state(), UNITSTATE::IDLE);
  hero.combat->Hit(blow(1));
  EXPECT_EQ(hero.state(), UNITSTATE::HIT);
  EXPECT_EQ(hero.combat->hitKnockDownCount, 1);
}

TEST_F(DefenceTest, HitsTwoSecondsApartNeverKnockDown) {
  for (int i = 0; i < 4; ++i) {
    hero.combat->Hit(blow(1));
    EXPECT_EQ(hero.state(), UNITSTATE::HIT);
    EXPECT_EQ(hero.combat->hitKnockDownCount, 1);
    seconds(2.02);
  }
}

TEST_F(DefenceTest, AKnockDownRecordKnocksDownAtOnce) {
  DamageObject d = blow();
  d.knockDown = true;
  hero.combat->Hit(d);
  EXPECT_EQ(hero.state(), UNITSTATE::KNOCKDOWN);
}

TEST_F(DefenceTest, AHitCancelsTheAttacksReadyAndABufferedPunchFollowsTheStagger) {
  makeTarget({0.8f, 1.0f, 0});
  InputManager::CombatInputEvent(INPUTACTION::PUNCH);
  hero.combat->CheckForHit();
  InputManager::CombatInputEvent(INPUTACTION::PUNCH);  // buffered
  seconds(0.3);
  hero.combat->Hit(blow());
  ASSERT_EQ(hero.state(), UNITSTATE::HIT);

  const uint64_t mark = Records::count();
  seconds(0.38);  // past the punch's own Ready (0.5 s after its start), which is gone
  EXPECT_EQ(hero.state(), UNITSTATE::HIT);
  EXPECT_THAT(triggersSince(mark), IsEmpty());
  seconds(0.04);
  EXPECT_THAT(triggersSince(mark), ElementsAre("Punch2"));
  EXPECT_EQ(hero.state(), UNITSTATE::PUNCH);
}

TEST_F(DefenceTest, HoldingDefendBlocksOnlyOnTheGroundAndAlive) {
  holdDefend();
  EXPECT_TRUE(hero.machine->GetBool("Defend"));
  EXPECT_EQ(hero.combat->fixedVelocity, Vec3::zero());
  InputManager::defendKeyDown = false;
  frames(1);
  EXPECT_EQ(hero.state(), UNITSTATE::IDLE);
  EXPECT_FALSE(hero.machine->GetBool("Defend"));

  hero.combat->isDead = true;
  InputManager::defendKeyDown = true;
  frames(1);
  EXPECT_EQ(hero.state(), UNITSTATE::IDLE);
}

TEST_F(DefenceTest, BlockingKeepsTheWayTheRootLooksUnlessItMayTurn) {
  // The root looks along -z (facing Left) while the stick last asked for Right.
  hero.combat->TurnToDir(DIRECTION::Left);
  hero.combat->currentDirection = DIRECTION::Right;
  holdDefend();
  EXPECT_EQ(hero.combat->currentDirection, DIRECTION::Left);

  InputManager::defendKeyDown = false;
  frames(1);
  hero.combat->canTurnWhileDefending = true;
  hero.combat->currentDirection = DIRECTION::Right;
  holdDefend();
  EXPECT_EQ(hero.combat->currentDirection, DIRECTION::Right);
  EXPECT_NEAR(hero.root->transform().forward().z, 1.0f, 1e-5f);  // looks along +z
}

TEST_F(DefenceTest, TheLastHitPointsEndInDeathWithoutAReaction) {
  hero.health->CurrentHp = 8;  // just above the revive offer's 1..7
  makeEnemy({4, 0, 0}, UNITSTATE::IDLE);
  InputManager::CombatInputEvent(INPUTACTION::PUNCH);  // a pending Ready to be cancelled
  const uint64_t mark = Records::count();
  hero.combat->Hit(blow(8));

  EXPECT_EQ(hero.health->CurrentHp, 0);
  EXPECT_TRUE(hero.combat->isDead);
  EXPECT_TRUE(hero.movement->isDead);
  EXPECT_TRUE(hero.machine->GetBool("Death"));
  EXPECT_TRUE(EnemyManager::enemyList.empty());  // the opponents were told
  EXPECT_THAT(triggersSince(mark), IsEmpty());   // no stagger, no knockdown
  EXPECT_EQ(hero.state(), UNITSTATE::PUNCH);     // death does not change the state
  seconds(1.0);
  EXPECT_EQ(hero.state(), UNITSTATE::PUNCH);  // the punch's Ready was cancelled

  // Still hittable in PUNCH: the view shakes, "Death" comes again and is ignored.
  frames(20);
  hero.combat->Hit(blow(1));
  EXPECT_EQ(shakeOffset(), PlayerCombat::kHitShake);
  EXPECT_EQ(hero.health->CurrentHp, 0);
  EXPECT_THAT(triggersSince(mark), IsEmpty());

  // Dead fighters take no input.
  InputManager::CombatInputEvent(INPUTACTION::KICK);
  EXPECT_EQ(hero.state(), UNITSTATE::PUNCH);
}

TEST_F(DefenceTest, StatesOutsideTheHitSetAreUntouchable) {
  for (UNITSTATE s :
       {UNITSTATE::KNOCKDOWN, UNITSTATE::STANDUP, UNITSTATE::PICKUPITEM, UNITSTATE::USEWEAPON}) {
    hero.unitState->currentState = s;
    hero.combat->Hit(blow());
    EXPECT_EQ(hero.health->CurrentHp, 20) << enumName(s);
    EXPECT_EQ(hero.state(), s);
  }
}

class JumpInvulnerabilityTest : public FighterTest {};

TEST_F(JumpInvulnerabilityTest, AnAirborneFighterIsKnockedDownUnlessInvulnerableDuringJumps) {
  for (bool invulnerable : {false, true}) {
    Fighter f = makeFighter({invulnerable ? 5.0f : -5.0f, 0, 0});
    f.combat->invulnerableDuringJump = invulnerable;
    seconds(0.3);
    EXPECT_EQ(contains(f.combat->HitableStates, UNITSTATE::JUMPKICK), !invulnerable);
    InputManager::CombatInputEvent(INPUTACTION::JUMP);
    frames(6);
    ASSERT_EQ(f.state(), UNITSTATE::JUMPING);
    f.combat->Hit(attackRecord("Punch1"));
    EXPECT_EQ(f.state(), invulnerable ? UNITSTATE::JUMPING : UNITSTATE::KNOCKDOWN);
    world.destroy(f.root);
    frames(1);
  }
}

}  // namespace
}  // namespace rs::test
