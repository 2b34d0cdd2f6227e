// Being hit: blocking by chance, damage, stagger, knockdown with its launch and slide, hits
// while lying on the ground, and the one tag-out request of a weakened opponent.
#include <algorithm>

#include "combat/match_hooks.h"
#include "opponents/enemy_manager.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

// The hero stands at x = -1 and the opponent at 0, so the hero is within reach and its blows push
// towards +x. The opponent starts with 20 hit points, which the expected values below count down
// from.
class OpponentHitTest : public OpponentTest {
 protected:
  OpponentHitTest() {
    hero = makePlayer({-1, 0, 0});
    e = makeOpponent({0, 0, 0});
    // Standing still, it only ever attacks a target in reach, so the decision loop does not
    // walk it out of the states under test.
    e.ai->enemyTactic = ENEMYTACTIC::STANDSTILL;
    frames(2);
  }
  // A blow from the hero.
  DamageObject from(int damage = 1) const { return blow(hero, damage); }
  Object* hero;
  Opponent e;
};

// One row of the blocking table: the chance in percent, the state at the moment of the blow, the
// two flags that change the rule, and the outcome.
struct BlockCase {
  float defendChance;
  UNITSTATE state;
  bool defenceOverride;
  bool canDefendDuringAttack;
  bool blocked;
};

class OpponentBlockTest : public OpponentHitTest,
                          public ::testing::WithParamInterface<BlockCase> {};

// Each row is tried 40 times because blocking is a matter of chance: 0 must never block and 100
// must block each time the state and the flags allow it. The blows carry no damage, so the
// opponent survives all of them.
TEST_P(OpponentBlockTest, BlocksExactlyWhenChanceStateAndRecordAllowIt) {
  const BlockCase c = GetParam();
  e.ai->defendChance = c.defendChance;
  e.ai->canDefendDuringAttack = c.canDefendDuringAttack;
  // The attack flag has to be set before this call, or ATTACK in the last row would not count as a
  // defendable state.
  e.ai->OnStart();  // the defendable states are completed at start-up
  DamageObject d = from(0);
  d.DefenceOverride = c.defenceOverride;
  for (int trial = 0; trial < 40; ++trial) {
    // The previous trial left DEFEND or HIT behind, so without this only the first trial would
    // test the row's own state.
    e.ai->enemyState = c.state;
    e.ai->Hit(d);
    ASSERT_EQ(e.state(), c.blocked ? UNITSTATE::DEFEND : UNITSTATE::HIT)
        << "trial " << trial << " from " << enumName(c.state);
  }
}

// The first two rows differ in the chance alone. The others keep it at 100, so that a blow that
// gets through is due to the state or a flag, as with the two ATTACK rows.
INSTANTIATE_TEST_SUITE_P(Chances, OpponentBlockTest,
                         ::testing::Values(BlockCase{0, UNITSTATE::IDLE, false, false, false},
                                           BlockCase{100, UNITSTATE::IDLE, false, false, true},
                                           BlockCase{100, UNITSTATE::WALK, false, false, true},
                                           BlockCase{100, UNITSTATE::DEFEND, false, false, true},
                                           BlockCase{100, UNITSTATE::HIT, false, false, false},
                                           BlockCase{100, UNITSTATE::IDLE, true, false,
                                                     false},  // unblockable
                                           BlockCase{100, UNITSTATE::ATTACK, false, false, false},
                                           BlockCase{100, UNITSTATE::ATTACK, false, true, true}));

TEST_F(OpponentHitTest, ABlockTakesNoDamageAndHoldsUntilReady) {
  e.ai->defendChance = 100;
  const uint64_t mark = recordMark();
  e.ai->Hit(from(5));
  EXPECT_EQ(e.health->CurrentHp, 20);
  EXPECT_EQ(triggersSince(mark), std::vector<std::string>{"Defend"});
  // An ordinary stagger is over in less than half this time, so a timed Ready would have shown by
  // now.
  seconds(1.0);
  EXPECT_EQ(e.state(), UNITSTATE::DEFEND) << "no timed Ready after a block";
}

TEST_F(OpponentHitTest, ANormalHitStaggersPushesAwayAndRecovers) {
  // A known clock value lets the time stamped by the hit be compared exactly.
  world.clock().gameTime = 5.0;
  const uint64_t mark = recordMark();
  e.ai->Hit(from(3));
  EXPECT_EQ(e.ai->enemyTactic, ENEMYTACTIC::ENGAGE) << "a hit opponent joins the attack";
  // The hit has just switched it to ENGAGE. Left so, the decision loop would walk or attack after
  // the stagger and the final IDLE could not be relied on.
  e.ai->enemyTactic = ENEMYTACTIC::STANDSTILL;
  EXPECT_EQ(e.health->CurrentHp, 17);
  EXPECT_EQ(e.state(), UNITSTATE::HIT);
  EXPECT_FLOAT_EQ(e.ai->lastAttackTime, 5.0f) << "a hit delays the next attack";
  auto triggers = triggersSince(mark);
  ASSERT_EQ(triggers.size(), 1u);
  EXPECT_TRUE(triggers[0] == "Hit1" || triggers[0] == "Hit2") << triggers[0];
  EXPECT_EQ(e.ai->currentDirection, DIRECTION::Right) << "faces the hero on its right";
  ASSERT_NE(world.findObject("HitEffect (copy)"), nullptr);
  const Vec3 effect = world.findObject("HitEffect (copy)")->transform().position();
  EXPECT_NEAR(effect.y, 1.0f, 1e-4) << "inflictor's height plus the record's";

  // The push reaches the body only at a physics step, so frames must pass before its velocity is
  // read.
  frames(2);
  EXPECT_GT(e.body->velocity().x, 1.0f) << "pushed away from the hero";
  seconds(0.4);
  EXPECT_EQ(e.state(), UNITSTATE::IDLE);
}

// The digit is drawn anew for each hit, so many hits are needed to see both. Comparing the whole
// set also catches a trigger with any other name.
TEST_F(OpponentHitTest, BothStaggerDigitsComeUp) {
  std::set<std::string> seen;
  for (int i = 0; i < 40; ++i) {
    const uint64_t mark = recordMark();
    e.ai->enemyState = UNITSTATE::IDLE;
    e.ai->Hit(from(0));
    for (auto& t : triggersSince(mark)) seen.insert(t);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Hit1", "Hit2"}));
}

TEST_F(OpponentHitTest, AnAcceptedHitCancelsWhatTheOpponentWasDoing) {
  e.ai->enemyTactic = ENEMYTACTIC::STANDSTILL;
  hero->transform().setPosition({-1, 0, 0});
  // The attack books its own Ready. The check that it is pending makes sure there is something for
  // the hit to cancel.
  e.ai->ATTACK();
  ASSERT_TRUE(e.ai->isCallPending("Ready"));
  e.ai->Hit(from(1));
  e.ai->enemyTactic = ENEMYTACTIC::STANDSTILL;
  EXPECT_EQ(e.state(), UNITSTATE::HIT);
  seconds(0.45);
  EXPECT_EQ(e.state(), UNITSTATE::IDLE);
  // HIT is put back by hand after the stagger has ended. An attack's Ready that was still booked
  // would fire in the next 0.2 s and turn it into IDLE.
  e.ai->enemyState = UNITSTATE::HIT;
  seconds(0.2);
  EXPECT_EQ(e.state(), UNITSTATE::HIT) << "the attack's own Ready was cancelled";
}

TEST_F(OpponentHitTest, AKnockdownLaunchesLandsSlidesLiesAndStandsUp) {
  // Fixes the lying time for the timeline checked below: half a second of slide and then this one
  // second.
  e.ai->KnockdownTimeout = 1.0f;
  DamageObject d = from(2);
  d.knockDown = true;
  const uint64_t mark = recordMark();
  e.ai->Hit(d);
  EXPECT_EQ(e.state(), UNITSTATE::KNOCKDOWN);

  frames(3);
  EXPECT_EQ(e.ai->currentDirection, DIRECTION::Right) << "faces the hero, who is on its right";
  EXPECT_NEAR(e.body->velocity().x, 4.0f, 0.05f) << "launched away from the hero";
  EXPECT_GT(e.body->velocity().y, 0);
  // The launch took 20 to 18. If this blow counted, 13 would be left.
  e.ai->Hit(from(5));
  EXPECT_EQ(e.health->CurrentHp, 18) << "not hittable in the air";

  // The guard ends the wait after 200 frames, 4 s at 0.02 s each, so a body that never lands fails
  // the next check instead of hanging the test.
  int guard = 0;
  while (e.state() == UNITSTATE::KNOCKDOWN && guard++ < 200) frames(1);
  ASSERT_EQ(e.state(), UNITSTATE::KNOCKDOWNGROUNDED);
  auto triggers = triggersSince(mark);
  EXPECT_EQ(triggers,
            (std::vector<std::string>{"KnockDown_Up", "KnockDown_Down", "KnockDown_End"}));

  // The slide eases the landing speed out to a stop over half a second.
  std::vector<float> speeds;
  // 30 frames are 0.6 s. The slide of 0.5 s takes 25 of them, so index 26 lies just past its end
  // and must be almost still.
  for (int i = 0; i < 30; ++i) {
    frames(1);
    speeds.push_back(std::abs(e.body->velocity().x));
  }
  EXPECT_GT(speeds.front(), 0.5f);
  EXPECT_LT(speeds[26], 0.05f);
  for (size_t i = 1; i < speeds.size(); ++i)
    EXPECT_LE(speeds[i], speeds[i - 1] + 1e-4f) << "never speeds up again, frame " << i;

  // Stops 0.05 s short of the end of lying: 0.6 s have gone into the loop above and 0.85 s pass
  // here, which makes 1.45 of 1.5 s. The next 0.1 s crosses the limit.
  seconds(1.5 - 0.6 - 0.05);  // half a second of slide, then a second lying
  EXPECT_EQ(e.state(), UNITSTATE::KNOCKDOWNGROUNDED);
  seconds(0.1);
  EXPECT_EQ(e.state(), UNITSTATE::STANDUP);
  EXPECT_EQ(triggersSince(mark).back(), "StandUp");
  seconds(1.1);
  EXPECT_EQ(e.state(), UNITSTATE::IDLE);
}

TEST_F(OpponentHitTest, AKnockdownIntoAWallDoesNotClimbIt) {
  // The wall's near face is at -1.18 + 0.2 = -0.98, while the body, 0.3 in radius and placed at
  // -0.7 below, reaches -1.0.
  makeWall({-1.18f, 1.5f, 0}, {0.4f, 3, 3});  // pressed 2 cm into the body's side
  e.root->transform().setPosition({-0.7f, 0, 0});
  // The hero moves to the other side, so the launch away from it goes straight into the wall.
  hero->transform().setPosition({0.5f, 0, 0});
  frames(2);
  DamageObject d = from(1);
  d.knockDown = true;
  e.ai->Hit(d);
  float highest = 0;
  // The height is followed over the whole flight, since a launch repeated for as long as the wall
  // holds the body would show up there. The limit of 150 frames keeps the loop finite.
  for (int i = 0; i < 150 && e.state() == UNITSTATE::KNOCKDOWN; ++i) {
    frames(1);
    highest = std::max(highest, e.position().y);
  }
  EXPECT_EQ(e.state(), UNITSTATE::KNOCKDOWNGROUNDED);
  EXPECT_LT(highest, 2.0f) << "launched once, not pushed up the wall";
}

TEST_F(OpponentHitTest, OnlyGroundAttacksReachALyingOpponentAndOnlyOnce) {
  hero->transform().setPosition({-6, 0, 0});  // out of reach once it stands again
  e.ai->enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
  // This time and the booked Ready below are markers: an accepted hit would overwrite the one and
  // cancel the other.
  e.ai->lastAttackTime = 1.5f;
  e.ai->callLater("Ready", 3.0);
  const uint64_t mark = recordMark();

  e.ai->Hit(from(4));
  EXPECT_EQ(e.health->CurrentHp, 20);
  EXPECT_EQ(e.ai->lastAttackTime, 1.5f);
  EXPECT_TRUE(e.ai->isCallPending("Ready")) << "an ignored hit changes nothing";
  EXPECT_TRUE(triggersSince(mark).empty());

  DamageObject ground = from(4);
  ground.isGroundAttack = true;
  e.ai->Hit(ground);
  EXPECT_EQ(e.health->CurrentHp, 16);
  EXPECT_EQ(e.state(), UNITSTATE::GROUNDHIT);
  EXPECT_EQ(triggersSince(mark), std::vector<std::string>{"GroundHit"});
  // A second accepted ground hit would leave 12 instead of 16.
  e.ai->Hit(ground);
  EXPECT_EQ(e.health->CurrentHp, 16) << "not hittable while taking a ground hit";

  // The StandUp trigger comes first and the state follows only with Ready, so it remains
  // GROUNDHIT, and not STANDUP, while the opponent gets up.
  seconds(1.02);
  EXPECT_EQ(triggersSince(mark).back(), "StandUp");
  EXPECT_EQ(e.state(), UNITSTATE::GROUNDHIT);
  seconds(1.1);
  EXPECT_EQ(e.state(), UNITSTATE::IDLE);
}

TEST_F(OpponentHitTest, AKillingHitStopsAfterTheDamage) {
  // Covers both ways a hit can go on after the damage, with a new victim for each. In both rounds
  // 2 damage meets exactly 2 hit points, so reaching 0 is enough to die.
  for (bool knockDown : {false, true}) {
    Opponent victim = makeOpponent({3, 0, 0}, knockDown ? "Floored" : "Staggered");
    frames(1);
    victim.health->CurrentHp = 2;
    DamageObject d = from(2);
    d.knockDown = knockDown;
    victim.ai->Hit(d);
    EXPECT_EQ(victim.state(), UNITSTATE::DEATH) << knockDown;
    // None of the later steps of a hit may have been started, because a timed Ready would bring
    // the dead opponent back to IDLE.
    EXPECT_FALSE(victim.ai->isCallPending("Ready"));
    EXPECT_FALSE(victim.ai->isCallPending("TagSwap"));
    EXPECT_FALSE(victim.ai->isRoutineRunning("KnockDownSequence"));
  }
}

TEST_F(OpponentHitTest, WithoutHitPointsItStillReactsButTakesNoDamage) {
  // Only the component goes, not the opponent. The blow of 50 would kill one with its usual 20 hit
  // points, so HIT shows that the damage was skipped.
  world.destroy(e.health);
  frames(1);
  e.ai->Hit(from(50));
  EXPECT_EQ(e.state(), UNITSTATE::HIT);
}

// Stands in for the match's tag-team manager: counts the swaps it is asked for.
class SwapCounter : public Component {
 public:
  int swaps = 0;
  void TagChangeEnemy() { ++swaps; }
};

// Answers the swap request with a counter, so that a test can tell when and how often it is made.
// The answer captures the fixture and is withdrawn in the destructor, or the hook would keep
// calling into a dead object.
class OpponentTagSwapTest : public OpponentHitTest {
 protected:
  static void SetUpTestSuite() {
    OpponentHitTest::SetUpTestSuite();
    // Done once for the suite, after the base has set up its own, and before any test adds the
    // component.
    registerComponent<SwapCounter>("SwapCounter");
  }
  // The match's tag-team manager answers the swap; the stand-in counts what it is asked.
  OpponentTagSwapTest() {
    manager = world.createObject("TagManager")->addComponent<SwapCounter>();
    MatchHooks::tagChangeEnemy.answer(this, [this] {
      manager->TagChangeEnemy();
      return true;
    });
    // Replaces the opponent's own value with a fixed threshold: a request is due at 15 hit points
    // or fewer.
    e.ai->randValue = 15;
  }
  ~OpponentTagSwapTest() override { MatchHooks::tagChangeEnemy.withdraw(this); }
  SwapCounter* manager;
};

TEST_F(OpponentTagSwapTest, AWeakenedOpponentAsksOnceAfterANormalHit) {
  e.ai->Hit(from(4));  // 16 left: above the threshold
  seconds(0.45);
  EXPECT_EQ(manager->swaps, 0);

  e.ai->Hit(from(1));  // 15: at the threshold
  seconds(0.3);
  EXPECT_EQ(manager->swaps, 0) << "asked only when the stagger ends";
  seconds(0.15);
  EXPECT_EQ(manager->swaps, 1);
  EXPECT_TRUE(e.ai->tagShift);

  // 14 hit points are left, still under the threshold, so only the tagShift flag set by the first
  // request holds back a second.
  e.ai->Hit(from(1));
  seconds(0.45);
  EXPECT_EQ(manager->swaps, 1) << "once per life";
}

TEST_F(OpponentTagSwapTest, KnockdownsAndBlocksNeverAsk) {
  // Already below the threshold of 15, so the kind of hit is the one thing that can prevent a
  // request.
  e.health->CurrentHp = 10;
  DamageObject knock = from(1);
  knock.knockDown = true;
  e.ai->Hit(knock);
  seconds(0.6);
  EXPECT_EQ(manager->swaps, 0);

  // Ends the knockdown routine, which would otherwise go on changing the state, and returns to
  // IDLE, from which a block is possible.
  e.ai->stopAllRoutines();
  e.ai->enemyState = UNITSTATE::IDLE;
  e.ai->defendChance = 100;
  e.ai->Hit(from(1));
  ASSERT_EQ(e.state(), UNITSTATE::DEFEND);
  seconds(0.6);
  EXPECT_EQ(manager->swaps, 0);
}

}  // namespace
}  // namespace rs::test
