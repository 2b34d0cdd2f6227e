// The bot's choices on hand-drawn rings. The stick is in screen axes: the camera looks along
// world -z, so walking towards world +x is the stick's left (x = -1) and towards world +z is
// the stick pulled down (y = -1). The bot's fighter stands at the origin; its first punch lands
// from 0.2 to 1.2 m ahead (the view's defaults), so it keeps 0.7 m off its target.
#include <gtest/gtest.h>

#include "autoplay/bot_brain.h"
#include "platform/core/random.h"
#include "tests/autoplay/ring_view_builders.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

using S = UNITSTATE;
using A = INPUTACTION;

// A bot whose only chances are the ones a test turns on.
BotSkill steadySkill() {
  // Chances of 0 and 1 take the dice out of a decision, and a zero reaction delay lets the bot
  // answer the view it is given at once. Tests then raise one value to study one habit.
  BotSkill s;
  s.reactionDelay = 0;
  s.blockChance = 0;
  s.comboDiscipline = 1;
  s.spacingError = 0;
  s.jumpKickChance = 0;
  s.idleChance = 0;
  s.weaponChance = 0;
  s.groundAttackChance = 1;
  return s;
}

// A jump is not a blow, so a test that expects no blow does not by itself rule out a jump.
bool isBlow(A a) {
  return a == A::PUNCH || a == A::KICK;
}

class BotBrainTest : public ::testing::Test {
 protected:
  // The bot facing world +x (`facing`), one opponent at `at`.
  RingView ringWith(Vec3 at, S state = S::IDLE, int facing = 1) {
    RingView view = ringAround({0, 0, 0}, facing, time);
    view.opponents = {opponentAt(1, at, state)};
    return view;
  }
  // The view is taken by value and stamped with the fixture's clock, so a test can reuse one const
  // view while time moves on.
  BotIntent decide(RingView view) {
    view.time = time;
    return brain().decide(view, random);
  }
  BotIntent decideAfter(double seconds, const RingView& view) {
    time += seconds;
    return decide(view);
  }
  // The brain is built at the first decision, which lets a test change skill beforehand. Set skill
  // values before the first call to decide.
  BotBrain& brain() {
    if (!brain_) brain_.emplace(skill);
    return *brain_;
  }

  BotSkill skill = steadySkill();
  Random random{17};
  double time = 1.0;

 private:
  std::optional<BotBrain> brain_;
};

struct WalkCase {
  const char* name;
  Vec3 opponent;
  int facing;
  // The expected stick in screen axes, so its signs are opposite to the world offsets: an opponent
  // at +x gives x = -1.
  Vec2 stick;
};

class BotWalkTest : public BotBrainTest, public ::testing::WithParamInterface<WalkCase> {};

// The stick is compared exactly: each axis is a full -1, 0 or 1, and a diagonal is not scaled down
// to unit length here.
TEST_P(BotWalkTest, WalksToStrikingDistanceWithoutPressing) {
  const WalkCase& c = GetParam();
  const BotIntent intent = decide(ringWith(c.opponent, S::IDLE, c.facing));
  EXPECT_EQ(intent.stick.x, c.stick.x);
  EXPECT_EQ(intent.stick.y, c.stick.y);
  EXPECT_EQ(intent.tap, A::NONE);
  EXPECT_FALSE(intent.defend);
}

// With 0.7 m to keep, an opponent at x = 4 means walking to about x = 3.3, so the stick is -1. At
// x = 0.7 the distance along x already fits, and only the depth offset moves the stick: z = -1
// gives y = 1.
INSTANTIATE_TEST_SUITE_P(Cases, BotWalkTest,
                         ::testing::Values(WalkCase{"farTowardsPlusX", {4, 0, 0}, 1, {-1, 0}},
                                           WalkCase{"farTowardsMinusX", {-4, 0, 0}, -1, {1, 0}},
                                           WalkCase{"deeperInTheRing", {0.7f, 0, -1}, 1, {0, 1}},
                                           WalkCase{"nearerTheCamera", {0.7f, 0, 1}, 1, {0, -1}},
                                           WalkCase{"diagonal", {3, 0, 2}, 1, {-1, -1}},
                                           // In reach but facing away: turn towards it first.
                                           WalkCase{"behind", {-0.7f, 0, 0}, 1, {1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BotBrainTest, StrikesATargetInReachAtItsPressRhythm) {
  const RingView view = ringWith({0.7f, 0, 0});
  const BotIntent first = decide(view);
  EXPECT_TRUE(isBlow(first.tap));
  EXPECT_EQ(first.stick.x, 0);  // it stands its ground
  // One frame after a blow is too soon for the next press; a further 1.25 press intervals is late
  // enough. The margin leaves room for some variation in the rhythm.
  EXPECT_EQ(decideAfter(kDisplayFrame, view).tap, A::NONE);
  EXPECT_TRUE(isBlow(decideAfter(skill.pressInterval * 1.25, view).tap));
}

struct ChainCase {
  const char* name;
  S ownState;
  bool weapon;
  A button;
};

class BotChainTest : public BotBrainTest, public ::testing::WithParamInterface<ChainCase> {};

// The opponent stays in reach and the presses are a second apart, so every decision is free to
// strike. If the button were picked by an even coin toss each time, twelve matches in a row would
// come up once in 4096 runs.
TEST_P(BotChainTest, KeepsPressingTheButtonThatContinuesTheChain) {
  const ChainCase& c = GetParam();
  RingView view = ringWith({0.7f, 0, 0});
  view.self.state = c.ownState;
  view.self.carriesWeapon = c.weapon;
  for (int press = 0; press < 12; ++press) {
    const BotIntent intent = decideAfter(1.0, view);
    ASSERT_EQ(intent.tap, c.button) << "press " << press;
  }
}

// The first two cases continue the chain the fighter's own state shows. The armed one is idle, so
// there it is the weapon that settles on the punch.
INSTANTIATE_TEST_SUITE_P(Cases, BotChainTest,
                         ::testing::Values(ChainCase{"punching", S::PUNCH, false, A::PUNCH},
                                           ChainCase{"kicking", S::KICK, false, A::KICK},
                                           ChainCase{"armed", S::IDLE, true, A::PUNCH}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BotBrainTest, MixesPunchAndKickChainsWhenStartingAfresh) {
  const RingView view = ringWith({0.7f, 0, 0});
  int punches = 0, kicks = 0;
  for (int press = 0; press < 40; ++press) {
    const A tap = decideAfter(1.0, view).tap;
    punches += tap == A::PUNCH;
    kicks += tap == A::KICK;
  }
  // The sum proves that every one of the 40 decisions was a punch or a kick. The two checks below
  // only ask that both occur, leaving the mix itself open.
  EXPECT_EQ(punches + kicks, 40);
  EXPECT_GT(punches, 0);
  EXPECT_GT(kicks, 0);
}

struct HoldCase {
  const char* name;
  S opponentState;
  Vec3 opponent;
  S ownState;
  float groundAttackChance;
  bool presses;
};

class BotHoldTest : public BotBrainTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(BotHoldTest, PressesOnlyWhenTheBlowCanLand) {
  const HoldCase& c = GetParam();
  // This has to come before decide, which builds the brain from skill.
  skill.groundAttackChance = c.groundAttackChance;
  RingView view = ringWith(c.opponent, c.opponentState);
  view.self.state = c.ownState;
  EXPECT_EQ(isBlow(decide(view).tap), c.presses);
}

// Each refusal differs from a striking setup in what its name says. For example, 1.8 m is past the
// 1.2 m punch reach, and 0.7 m ahead is in reach but not with 0.9 m of depth between them. A lying
// body is hit only from a fresh state and when groundAttackChance allows it; blocking does not
// hold back a blow.
INSTANTIATE_TEST_SUITE_P(
    Cases, BotHoldTest,
    ::testing::Values(
        HoldCase{"lyingInGroundReach", S::KNOCKDOWNGROUNDED, {0.9f, 0, 0}, S::IDLE, 1, true},
        HoldCase{"lyingButSpared", S::KNOCKDOWNGROUNDED, {0.9f, 0, 0}, S::IDLE, 0, false},
        HoldCase{"lyingOutOfGroundReach", S::KNOCKDOWNGROUNDED, {2.5f, 0, 0}, S::IDLE, 1, false},
        // Pressed mid-punch the button would continue the chain over the lying body.
        HoldCase{"lyingWhilePunching", S::KNOCKDOWNGROUNDED, {0.9f, 0, 0}, S::PUNCH, 1, false},
        HoldCase{"flyingFromAKnockdown", S::KNOCKDOWN, {0.7f, 0, 0}, S::IDLE, 1, false},
        HoldCase{"hitOnTheGround", S::GROUNDHIT, {0.7f, 0, 0}, S::IDLE, 1, false},
        HoldCase{"outOfReach", S::IDLE, {1.8f, 0, 0}, S::IDLE, 1, false},
        HoldCase{"offInDepth", S::IDLE, {0.7f, 0, 0.9f}, S::IDLE, 1, false},
        HoldCase{"whileStaggered", S::IDLE, {0.7f, 0, 0}, S::HIT, 1, false},
        HoldCase{"whileKnockedDown", S::IDLE, {0.7f, 0, 0}, S::KNOCKDOWN, 1, false},
        HoldCase{"whileBlocking", S::IDLE, {0.7f, 0, 0}, S::DEFEND, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The opponent is in striking reach on one side and the pickup 3 m away on the other, so a stick
// of 1 can only mean the pickup. At 0.3 health it goes to heal, at 0.8 it fights; the threshold
// lies somewhere between.
TEST_F(BotBrainTest, WalksToAHealthPickupWhenHurtInsteadOfFighting) {
  RingView view = ringWith({0.7f, 0, 0});
  view.pickups = {{9, {-3, 0, 0}, /*heals=*/true}};
  view.self.health = 0.3f;
  const BotIntent hurt = decide(view);
  EXPECT_EQ(hurt.stick.x, 1);
  EXPECT_EQ(hurt.tap, A::NONE);
  view.self.health = 0.8f;
  EXPECT_TRUE(isBlow(decideAfter(1.0, view).tap));
}

TEST_F(BotBrainTest, FetchesAWeaponLyingNearWhenNoOpponentIsClose) {
  skill.weaponChance = 1;
  // Weapon and opponent stand on opposite sides throughout the walking checks, so the sign of the
  // stick tells the choice: 1 is the weapon at -x, -1 the opponent at +x.
  RingView view = ringWith({5, 0, 0});
  view.pickups = {{9, {-2, 0, 0}, /*heals=*/false}};
  EXPECT_EQ(decide(view).stick.x, 1);
  // Within reach of the pickup a punch picks it up.
  view.pickups[0].position = {0.3f, 0, 0};
  // The view is plain data, so moving the pickup does not update this flag; the test has to keep
  // the two in step by hand.
  view.self.itemInReach = true;
  EXPECT_EQ(decideAfter(1.0, view).tap, A::PUNCH);
  // With an opponent at hand and the weapon farther away it fights instead.
  view.self.itemInReach = false;
  view.pickups[0].position = {-3, 0, 0};
  view.opponents[0].position = {1.5f, 0, 0};
  EXPECT_EQ(decideAfter(1.0, view).stick.x, -1);
  // Armed, it no longer looks for weapons.
  view.self.carriesWeapon = true;
  view.opponents[0].position = {5, 0, 0};
  // The weapon at 3 m is nearer than the opponent at 5 m, yet the bot walks to the opponent
  // because its hands are full.
  EXPECT_EQ(decideAfter(1.0, view).stick.x, -1);
}

TEST_F(BotBrainTest, LeavesAWeaponLyingWhenItDecidedAgainstIt) {
  skill.weaponChance = 0;
  RingView view = ringWith({5, 0, 0});
  view.pickups = {{9, {-2, 0, 0}, /*heals=*/false}};
  // The same layout with a weapon chance of 1 gives a stick of 1 in the test above; here the
  // weapon is ignored and the bot heads for the opponent.
  EXPECT_EQ(decide(view).stick.x, -1);
}

TEST_F(BotBrainTest, OpensWithAJumpKickWhenItChoosesTo) {
  skill.jumpKickChance = 1;
  // At 2 m the opponent is beyond the 1.2 m punch reach, so the jump has to cover the gap while
  // the stick steers towards +x.
  RingView view = ringWith({2, 0, 0});
  const BotIntent takeOff = decide(view);
  EXPECT_EQ(takeOff.tap, A::JUMP);
  EXPECT_EQ(takeOff.stick.x, -1);
  view.self.state = S::JUMPING;
  view.self.airborne = true;
  // The fighter's state is set by hand to mid-jump; the kick is due by 0.35 s after take-off, not
  // together with the jump.
  EXPECT_EQ(decideAfter(0.35, view).tap, A::KICK);
  // One kick per jump; the air control keeps steering at the target.
  const BotIntent later = decideAfter(0.1, view);
  EXPECT_EQ(later.tap, A::NONE);
  EXPECT_EQ(later.stick.x, -1);
}

TEST_F(BotBrainTest, ADisciplinedBotNeverSwingsAtNothing) {
  const RingView view = ringWith({4, 0, 0});
  // Fifty seconds of chances at 4 m, far outside the punch reach, without a single press, jumps
  // included.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(decideAfter(0.5, view).tap, A::NONE);
}

TEST_F(BotBrainTest, AnUndisciplinedBotSwingsOutOfReach) {
  skill.comboDiscipline = 0;
  const RingView view = ringWith({4, 0, 0});
  int swings = 0;
  for (int i = 0; i < 20; ++i) swings += isBlow(decideAfter(0.5, view).tap);
  // Twenty decisions half a second apart span ten seconds. Asking for more than half leaves room
  // for a decision that does not press.
  EXPECT_GT(swings, 10);
}

TEST_F(BotBrainTest, ADawdlingBotStandsStillForAWhile) {
  skill.idleChance = 1000;  // per second: it dawdles at its first chance
  const RingView view = ringWith({4, 0, 0});
  // The first result is ignored. The dawdling chance is a rate per second, so it is judged on the
  // next decision, after a frame has passed.
  decide(view);
  const BotIntent idle = decideAfter(kDisplayFrame, view);
  EXPECT_EQ(idle.stick.x, 0);
  EXPECT_EQ(idle.tap, A::NONE);
}

TEST_F(BotBrainTest, BlocksBeforeAnythingElseAndPunchesIntoABlowNoBlockStops) {
  skill.blockChance = 1;
  for (bool unblockable : {false, true}) {
    SCOPED_TRACE(unblockable ? "unblockable" : "blockable");
    RingView view = ringWith({0.7f, 0, 0}, S::ATTACK);
    view.opponents[0].unblockable = unblockable;
    // Low health and a healing pickup at x = -3 would normally pull the stick to 1. A stick of 0
    // shows that the answer to the attack comes before healing.
    view.self.health = 0.2f;
    view.pickups = {{9, {-3, 0, 0}, /*heals=*/true}};
    const BotIntent intent = decide(view);
    EXPECT_EQ(intent.defend, !unblockable);
    // Blocking and striking exclude each other: a blockable blow gives defend with no tap, an
    // unblockable one a tap without defend. The tap must be a punch; a kick fails.
    EXPECT_EQ(intent.tap, unblockable ? A::PUNCH : A::NONE);
    EXPECT_EQ(intent.stick.x, 0);
  }
}

TEST_F(BotBrainTest, ADeadFighterDoesNothing) {
  // An opponent in easy reach would draw a blow from a living fighter, so the stillness comes from
  // the dead flag.
  RingView view = ringWith({0.7f, 0, 0});
  view.self.dead = true;
  const BotIntent intent = decide(view);
  EXPECT_EQ(intent.tap, A::NONE);
  EXPECT_EQ(intent.stick.x, 0);
  EXPECT_FALSE(intent.defend);
}

TEST_F(BotBrainTest, WithNobodyLeftStandingItWalksThroughTheOpenGate) {
  // The fighter stands at z = 0.5 while the gate is at z = 0, so a bot that also lined up in depth
  // would move the stick's y.
  RingView view = ringAround({0, 0, 0.5f}, 1, time);
  EXPECT_EQ(decide(view).stick.x, 0) << "no gate, nothing to do";
  view.gate = Vec3{-2, 1.5f, 0};
  BotIntent intent = decideAfter(kDisplayFrame, view);
  EXPECT_EQ(intent.stick.x, 1);
  EXPECT_EQ(intent.stick.y, 0) << "the gate spans the ring's depth";
  // Only 1 cm is left to the gate's x. A bot that stopped within some tolerance would stand here
  // without going through.
  view.self.position.x = -1.99f;  // nearly in: it keeps walking until the gate lets it through
  EXPECT_EQ(decideAfter(kDisplayFrame, view).stick.x, 1);
  // An opponent still standing comes first.
  view.opponents = {opponentAt(1, {3, 0, 0.5f})};
  EXPECT_EQ(decideAfter(kDisplayFrame, view).stick.x, -1);
}

TEST_F(BotBrainTest, GoesForTheNearestOpponentStillStanding) {
  RingView view = ringAround({0, 0, 0}, 1, time);
  OpponentView beaten = opponentAt(1, {-1, 0, 0}, S::DEATH);
  beaten.beaten = true;
  // The opponent at 5 m is listed before the one at 3 m on the other side, so picking by list
  // order would turn the stick to -1.
  view.opponents = {opponentAt(2, {5, 0, 0}), beaten, opponentAt(3, {-3, 0, 0})};
  EXPECT_EQ(decide(view).stick.x, 1);  // towards the one at x = -3
}

}  // namespace
}  // namespace rs::test
