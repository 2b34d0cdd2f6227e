// When the bot blocks: only attacks that can reach it, only from a state that can block, facing
// the attacker first, with one roll of its block chance per attack.
#include <gtest/gtest.h>

#include "autoplay/bot_guard.h"
#include "platform/core/random.h"
#include "tests/autoplay/ring_view_builders.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

struct GuardCase {
  const char* name;
  UNITSTATE ownState;
  bool airborne;
  int facing;
  Vec3 attacker;  // the fighter stands at the origin
  UNITSTATE attackerState;
  bool beaten;
  float blockChance;
  // Guarding means the guard has taken over the decision; defend means it is blocking right now.
  // Guarding without defend is the turn towards the attacker, with stickX giving the direction.
  bool guarding;
  bool defend;
  float stickX;
};

class BotGuardTest : public ::testing::TestWithParam<GuardCase> {};

TEST_P(BotGuardTest, BlocksOnlyWhatCanReachIt) {
  const GuardCase& c = GetParam();
  RingView seen = ringAround({0, 0, 0}, c.facing);
  seen.self.state = c.ownState;
  seen.self.airborne = c.airborne;
  OpponentView attacker = opponentAt(1, c.attacker, c.attackerState);
  attacker.beaten = c.beaten;
  seen.opponents = {attacker};
  // Each case gets a new guard, so no decision about an earlier attack carries over. The chances
  // in the table are 0 or 1, which makes the outcome independent of the random numbers.
  BotGuard guard(c.blockChance);
  Random random(5);
  const GuardCall call = guard.update(seen, random);
  EXPECT_EQ(call.guarding, c.guarding);
  EXPECT_EQ(call.defend, c.defend);
  EXPECT_EQ(call.stick.x, c.stickX);
  EXPECT_EQ(call.stick.y, 0);
}

using S = UNITSTATE;
// Facing decides between blocking and turning. With the attacker at x = 1 and facing 1 the guard
// blocks; with facing -1 it first pushes the stick to -1. Facing 0 counts as not facing, so an
// attacker at x = -1 gives a stick of 1. An attack 3 m off, or 1.5 m off in depth, is left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, BotGuardTest,
    ::testing::Values(
        GuardCase{"inFront", S::IDLE, false, 1, {1.2f, 0, 0}, S::ATTACK, false, 1, true, true, 0},
        GuardCase{"walking", S::WALK, false, -1, {-1, 0, 0.5f}, S::ATTACK, false, 1, true, true, 0},
        GuardCase{
            "keepsBlocking", S::DEFEND, false, 1, {1, 0, 0}, S::ATTACK, false, 1, true, true, 0},
        // Turning to face it walks towards world +x: the stick's left.
        GuardCase{"behind", S::IDLE, false, -1, {1, 0, 0}, S::ATTACK, false, 1, true, false, -1},
        GuardCase{"sideOn", S::IDLE, false, 0, {-1, 0, 0}, S::ATTACK, false, 1, true, false, 1},
        GuardCase{"tooFar", S::IDLE, false, 1, {3, 0, 0}, S::ATTACK, false, 1, false, false, 0},
        GuardCase{
            "offInDepth", S::IDLE, false, 1, {1, 0, 1.5f}, S::ATTACK, false, 1, false, false, 0},
        GuardCase{"notAttacking", S::IDLE, false, 1, {1, 0, 0}, S::WALK, false, 1, false, false, 0},
        GuardCase{"beaten", S::IDLE, false, 1, {1, 0, 0}, S::ATTACK, true, 1, false, false, 0},
        GuardCase{
            "neverBlocks", S::IDLE, false, 1, {1, 0, 0}, S::ATTACK, false, 0, false, false, 0},
        GuardCase{"midPunch", S::PUNCH, false, 1, {1, 0, 0}, S::ATTACK, false, 1, false, false, 0},
        GuardCase{"staggered", S::HIT, false, 1, {1, 0, 0}, S::ATTACK, false, 1, false, false, 0},
        GuardCase{
            "inTheAir", S::JUMPING, true, 1, {1, 0, 0}, S::ATTACK, false, 1, false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BotGuardHeavyBlowTest, ABlowNoBlockStopsIsStruckFirstAndComesBeforeANearerOne) {
  struct Case {
    const char* name;
    int facing;
    bool withNearerBlockable;
    bool strike;
    bool defend;
    float stickX;
  };
  // The heavy attacker is at 1.4 m and the blockable one at 0.8 m, so choosing by distance alone
  // would block. The expected strike shows that the unblockable blow has priority. Facing away,
  // the strike waits until the fighter has turned.
  const Case cases[] = {
      {"facingIt", 1, false, true, false, 0},
      {"aNearerOneBlockable", 1, true, true, false, 0},
      {"turnsToItFirst", -1, true, false, false, -1},  // both stand at world +x
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RingView seen = ringAround({0, 0, 0}, c.facing);
    OpponentView heavy = opponentAt(1, {1.4f, 0, 0}, UNITSTATE::ATTACK);
    heavy.unblockable = true;
    seen.opponents = {heavy};
    if (c.withNearerBlockable)
      seen.opponents.push_back(opponentAt(2, {0.8f, 0, 0.3f}, UNITSTATE::ATTACK));
    // A block chance of 1 means that a missing block comes from the kind of blow or the facing,
    // not from an unlucky roll.
    BotGuard guard(1);
    Random random(5);
    const GuardCall call = guard.update(seen, random);
    EXPECT_TRUE(call.guarding);
    EXPECT_EQ(call.strike, c.strike);
    EXPECT_EQ(call.defend, c.defend);
    EXPECT_EQ(call.stick.x, c.stickX);
  }
}

// Each attack lasts 20 updates, all of which must repeat the first answer. With a roll per update
// at 0.5, twenty equal answers would be about a 1 in 500,000 event, so the first attacks would
// already fail.
TEST(BotGuardRollTest, DecidesOncePerAttackAndAfreshForTheNext) {
  BotGuard guard(0.5f);
  Random random(11);
  RingView seen = ringAround({0, 0, 0}, 1);
  int blockedAttacks = 0;
  constexpr int kAttacks = 60;
  for (int attack = 0; attack < kAttacks; ++attack) {
    seen.opponents = {opponentAt(1, {1, 0, 0}, UNITSTATE::ATTACK)};
    const bool first = guard.update(seen, random).guarding;
    for (int frame = 1; frame < 20; ++frame)
      ASSERT_EQ(guard.update(seen, random).guarding, first) << "attack " << attack;
    blockedAttacks += first;
    // The same opponent going idle ends the attack. Without this update in between, the next round
    // would look like the old attack continuing and would get no roll of its own.
    seen.opponents = {opponentAt(1, {1, 0, 0}, UNITSTATE::IDLE)};
    EXPECT_FALSE(guard.update(seen, random).guarding);
  }
  // About 30 of 60 attacks should be blocked at a chance of 0.5; the accepted range is 16 to 44,
  // wide enough for ordinary luck but not for a guard that favours one answer.
  EXPECT_GT(blockedAttacks, kAttacks / 4);
  EXPECT_LT(blockedAttacks, kAttacks * 3 / 4);
}

TEST(BotGuardRollTest, BlocksTheNearerOfTwoAttackers) {
  BotGuard guard(1);
  Random random(3);
  RingView seen = ringAround({0, 0, 0}, 1);
  // One attacks from the front, a nearer one from behind: turn to the nearer.
  seen.opponents = {opponentAt(1, {1.8f, 0, 0}, UNITSTATE::ATTACK),
                    opponentAt(2, {-0.9f, 0, 0}, UNITSTATE::ATTACK)};
  const GuardCall call = guard.update(seen, random);
  EXPECT_TRUE(call.guarding);
  // Choosing the front attacker at 1.8 m would block at once with the stick at 0. The one at 0.9 m
  // behind calls for a turn towards -x, which is a stick of 1.
  EXPECT_FALSE(call.defend);
  EXPECT_EQ(call.stick.x, 1);
}

}  // namespace
}  // namespace rs::test
