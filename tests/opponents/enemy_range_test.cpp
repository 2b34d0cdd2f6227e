// Distance classes, the depth spread and when the decision loop acts at all.
#include "opponents/enemy_manager.h"
#include "platform/core/object.h"
#include "platform/core/records.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

// The target's offset from an opponent at the origin, across and in depth, and the class it must
// fall into.
struct RangeCase {
  float dx, dz;
  RANGE expected;
};

class OpponentRangeTest : public OpponentTest, public ::testing::WithParamInterface<RangeCase> {};

// The target is set directly and no frame runs, so the result depends on the offset alone.
TEST_P(OpponentRangeTest, ClassifiesTheDistanceWithTheDefaultBands) {
  const RangeCase c = GetParam();
  Opponent e = makeOpponent({0, 0, 0});
  Object* goal = world.createObject("Goal");
  goal->transform().setPosition({c.dx, 0, c.dz});
  e.ai->target = goal;
  EXPECT_EQ(e.ai->GetDistanceToTarget(), c.expected) << "dx " << c.dx << " dz " << c.dz;
  // The stored distance is the straight line in x and z, even where the class is decided in
  // another way.
  EXPECT_FLOAT_EQ(e.ai->distance, std::sqrt(c.dx * c.dx + c.dz * c.dz));
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, OpponentRangeTest,
    ::testing::Values(RangeCase{1.4f, 0, RANGE::ATTACKRANGE},       // reach is inclusive
                      RangeCase{-1.4f, 0.99f, RANGE::ATTACKRANGE},  // either side
                      RangeCase{1.0f, 1.0f, RANGE::CLOSERANGE},     // depth band is exclusive
                      RangeCase{1.0f, -1.0f, RANGE::CLOSERANGE},
                      RangeCase{1.41f, 0, RANGE::CLOSERANGE},
                      RangeCase{2.99f, 0, RANGE::CLOSERANGE}, RangeCase{3.0f, 0, RANGE::MIDRANGE},
                      RangeCase{3.0f, 3.3f, RANGE::MIDRANGE},  // straight line 4.46
                      RangeCase{3.0f, 3.4f, RANGE::FARRANGE},  // straight line 4.53
                      RangeCase{4.5f, 0, RANGE::FARRANGE}));   // far is exclusive

TEST_F(OpponentTest, WithoutATargetTheRangeIsFar) {
  Opponent e = makeOpponent({0, 0, 0});
  // A marker that would be overwritten if anything were measured.
  e.ai->distance = 7;
  EXPECT_EQ(e.ai->GetDistanceToTarget(), RANGE::FARRANGE);
  EXPECT_EQ(e.ai->distance, 7) << "nothing is measured without a target";
}

// The size of the group, the opponent's place in it, what sets the gap between neighbours, and the
// depth expected.
struct SpreadCase {
  int registered;
  int index;
  float radius;
  float multiplier;
  float expected;
};

class OpponentZSpreadTest : public OpponentTest,
                            public ::testing::WithParamInterface<SpreadCase> {};

// Neighbours are 2 * radius * multiplier apart, centred on the middle of the group. For three with
// radius 0.5 and multiplier 2 the gap is 2, so index 0 gets (0 - 1) * 2 = -2.
TEST_P(OpponentZSpreadTest, CentresTheGroupAndClampsOnlyAbove) {
  const SpreadCase c = GetParam();
  Opponent e = makeOpponent({0, 0, 0});
  // The same opponent fills every place, since only the length of the list matters here.
  EnemyManager::enemyList.assign(c.registered, ObjectRef(e.root));
  e.capsule->radius = c.radius;
  e.ai->zSpreadMultiplier = c.multiplier;
  // On entry ZSpread holds the registration index, and SetZSpread replaces it with the depth. A
  // second call would therefore take the depth for an index.
  e.ai->ZSpread = static_cast<float>(c.index);
  e.ai->SetZSpread();
  EXPECT_FLOAT_EQ(e.ai->ZSpread, c.expected);
}

// The third row would come to 2, which is beyond the reach of 1.4, and is cut to 0.1 less than
// that reach. The last two rows spread five opponents evenly from -1.2 to 1.2.
INSTANTIATE_TEST_SUITE_P(Groups, OpponentZSpreadTest,
                         ::testing::Values(SpreadCase{3, 0, 0.5f, 2, -2.0f},
                                           SpreadCase{3, 1, 0.5f, 2, 0.0f},
                                           SpreadCase{3, 2, 0.5f, 2, 1.3f},  // 2 > reach 1.4
                                           SpreadCase{2, 0, 0.3f, 2, -0.6f},
                                           SpreadCase{2, 1, 0.3f, 2, 0.6f},
                                           SpreadCase{1, 0, 0.3f, 2, 0.0f},
                                           SpreadCase{5, 0, 0.3f, 1, -1.2f},  // no lower bound
                                           SpreadCase{5, 4, 0.3f, 1, 1.2f}));

TEST_F(OpponentTest, OpponentsRegisterInOrderAndSpreadADecisecondLater) {
  makePlayer({5, 0, 0});
  std::vector<Opponent> group;
  for (int i = 0; i < 3; ++i) {
    group.push_back(makeOpponent({-2.0f - i, 0, 0}, "Opponent" + std::to_string(i)));
    // With this radius the three match the first three rows of the table above.
    group.back().capsule->radius = 0.5f;
  }
  frames(1);
  ASSERT_EQ(EnemyManager::enemyList.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(EnemyManager::enemyList[i], ObjectRef(group[i].root));
    EXPECT_FLOAT_EQ(group[i].ai->ZSpread, static_cast<float>(i)) << "registration index first";
  }
  // The spread waits so that all three are registered first. Computed at once, the first opponent
  // would have counted a smaller group.
  seconds(0.12);
  EXPECT_FLOAT_EQ(group[0].ai->ZSpread, -2.0f);
  EXPECT_FLOAT_EQ(group[1].ai->ZSpread, 0.0f);
  EXPECT_FLOAT_EQ(group[2].ai->ZSpread, 1.3f);
}

TEST_F(OpponentTest, ActsOnlyFromTheFrameAfterTheTargetComesIntoSight) {
  Object* hero = makePlayer({12, 0, 0});
  Opponent e = makeOpponent({0, 0, 0});
  // At 12 the target is beyond sight and several frames change nothing, while 9.9 below is near
  // enough to be noticed.
  frames(5);
  EXPECT_FALSE(e.ai->targetSpotted);
  EXPECT_EQ(e.state(), UNITSTATE::IDLE);
  EXPECT_NEAR(e.position().x, 0, 1e-3) << "an opponent that has not seen its target waits";

  hero->transform().setPosition({9.9f, 0, 0});
  frames(1);
  EXPECT_TRUE(e.ai->targetSpotted);
  EXPECT_EQ(e.state(), UNITSTATE::IDLE) << "noticing takes the whole frame";
  frames(1);
  EXPECT_EQ(e.state(), UNITSTATE::WALK);

  // Farther away than the 12 at which it was not noticed at first.
  hero->transform().setPosition({30, 0, 0});
  frames(1);
  EXPECT_TRUE(e.ai->targetSpotted) << "once seen, never forgotten";
}

TEST_F(OpponentTest, BusyStatesMakeNoDecisionsUntilReady) {
  makePlayer({4, 0, 0});
  Opponent e = makeOpponent({0, 0, 0});
  frames(2);
  for (UNITSTATE busy : {UNITSTATE::HIT, UNITSTATE::DEFEND, UNITSTATE::ATTACK, UNITSTATE::KNOCKDOWN,
                         UNITSTATE::KNOCKDOWNGROUNDED, UNITSTATE::GROUNDHIT, UNITSTATE::STANDUP}) {
    e.ai->enemyState = busy;
    e.ai->Move(Vec3::zero(), 0);  // as every way into these states does
    // One frame lets the stop reach the body, so the position noted next is one at rest.
    frames(1);
    const Vec3 before = e.position();
    frames(3);
    EXPECT_EQ(e.state(), busy) << enumName(busy);
    EXPECT_NEAR(e.position().x, before.x, 1e-3) << enumName(busy);
  }
  // Ready leads back to IDLE, and the decision loop then sets off towards the player 4 away.
  e.ai->Ready();
  frames(2);
  EXPECT_EQ(e.state(), UNITSTATE::WALK);
}

TEST_F(OpponentTest, AttacksOnlyWhenStrictlyMoreThanTheIntervalHasPassed) {
  Object* hero = makePlayer({1, 0, 0});
  Opponent e = makeOpponent({0, 0, 0});
  e.ai->target = hero;
  e.ai->attackInterval = 1.25f;
  // AI acts on the stored range, and no frame runs here to measure it or to move the clock.
  e.ai->range = RANGE::ATTACKRANGE;
  world.clock().gameTime = 10.0;

  // 10 - 8.75 is exactly 1.25, and these values have no rounding error in binary, so this tests
  // equality. With 8.74 below, 1.26 s have passed and the attack is due.
  e.ai->lastAttackTime = 8.75f;  // exactly the interval ago
  e.ai->AI();
  EXPECT_EQ(e.state(), UNITSTATE::IDLE);

  e.ai->lastAttackTime = 8.74f;
  e.ai->AI();
  EXPECT_EQ(e.state(), UNITSTATE::ATTACK);
}

TEST_F(OpponentTest, StandStillNeverWalksButStillAttacksInRange) {
  Object* hero = makePlayer({3, 0, 0});
  Opponent e = makeOpponent({0, 0, 0});
  frames(1);
  e.ai->enemyTactic = ENEMYTACTIC::STANDSTILL;
  // Far in the past, so the interval is long over and only the distance of 3 keeps it from
  // attacking.
  e.ai->lastAttackTime = -10;
  frames(30);
  EXPECT_EQ(e.state(), UNITSTATE::IDLE);
  EXPECT_NEAR(e.position().x, 0, 1e-3);

  const uint64_t mark = recordMark();
  hero->transform().setPosition({1, 0, 0});
  frames(2);
  EXPECT_EQ(e.state(), UNITSTATE::ATTACK);
  EXPECT_EQ(triggersSince(mark).back(), "AttackA");
}

TEST_F(OpponentTest, ACliffInAttackRangeStopsAnEngagingOpponentCold) {
  Object* hero = makePlayer({1, 0, 0});
  Opponent e = makeOpponent({0, 0, 0});
  e.ai->target = hero;
  e.ai->range = RANGE::ATTACKRANGE;
  // Set by hand in place of a probe. The old attack time below rules out the interval as the
  // reason for not attacking.
  e.ai->cliffSpotted = true;
  e.ai->lastAttackTime = -10;
  e.ai->AI();
  EXPECT_EQ(e.state(), UNITSTATE::IDLE) << "neither walks nor attacks";

  // Only the tactic changes and the cliff flag stays, so the stop belongs to engaging and not to
  // the cliff alone.
  e.ai->enemyTactic = ENEMYTACTIC::KEEPCLOSEDISTANCE;
  e.ai->AI();
  EXPECT_EQ(e.state(), UNITSTATE::WALK) << "keeps its distance instead";
}

TEST_F(OpponentTest, SwitchingTheAIOffFromOutsideLastsOneFrame) {
  makePlayer({4, 0, 0});
  Opponent e = makeOpponent({0, 0, 0});
  frames(3);
  ASSERT_EQ(e.state(), UNITSTATE::WALK);
  // The frame step switches the AI on again, so code that wants it off for longer has to do so in
  // each frame.
  e.ai->enableAI = false;
  frames(1);
  EXPECT_TRUE(e.ai->enableAI);
  EXPECT_EQ(e.state(), UNITSTATE::WALK);
}

TEST_F(OpponentTest, WithoutATargetItStandsIdleEveryFrame) {
  makePlayer({4, 0, 0});
  Opponent e = makeOpponent({0, 0, 0});
  frames(3);
  ASSERT_EQ(e.state(), UNITSTATE::WALK);
  // The player is still in the scene, but the opponent does not look for it again once its target
  // has been cleared.
  e.ai->target = ObjectRef();
  const uint64_t mark = recordMark();
  frames(3);
  EXPECT_EQ(e.state(), UNITSTATE::IDLE);
  auto triggers = triggersSince(mark);
  // One trigger for each of the three frames: IDLE is entered anew every time and not only when
  // the state changes.
  EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "Idle"), 3);
}

}  // namespace
}  // namespace rs::test
