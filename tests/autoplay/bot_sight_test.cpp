// The bot's reaction lag: what it takes in of the opponents trails what is there.
#include <gtest/gtest.h>

#include "autoplay/bot_sight.h"
#include "tests/autoplay/ring_view_builders.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

std::vector<OpponentView> oneIn(UNITSTATE state) {
  return {opponentAt(7, {1, 0, 0}, state)};
}

TEST(BotSightTest, SeesOpponentsAsTheyWereOneDelayAgo) {
  BotSight sight(0.1f);
  // An opponent that starts an attack at frame 30 (0.5 s), watched every frame; 0.1 s is
  // six frames.
  UNITSTATE seenAt[61];
  for (int frame = 0; frame <= 60; ++frame)
    seenAt[frame] =
        sight
            .see(frame * kDisplayFrame, oneIn(frame >= 30 ? UNITSTATE::ATTACK : UNITSTATE::IDLE))[0]
            .state;
  EXPECT_EQ(seenAt[30], UNITSTATE::IDLE);    // the attack has just begun
  EXPECT_EQ(seenAt[34], UNITSTATE::IDLE);    // four frames on: not yet taken in
  EXPECT_EQ(seenAt[37], UNITSTATE::ATTACK);  // seven frames on
  EXPECT_EQ(seenAt[60], UNITSTATE::ATTACK);
}

TEST(BotSightTest, WithoutLagItSeesTheFrameItIsShown) {
  BotSight sight(0);
  sight.see(0, oneIn(UNITSTATE::IDLE));
  EXPECT_EQ(sight.see(kDisplayFrame, oneIn(UNITSTATE::HIT))[0].state, UNITSTATE::HIT);
}

TEST(BotSightTest, BeforeItHasWatchedLongEnoughItSeesTheFirstGlance) {
  BotSight sight(0.5f);
  sight.see(0, oneIn(UNITSTATE::WALK));
  EXPECT_EQ(sight.see(0.1, oneIn(UNITSTATE::ATTACK))[0].state, UNITSTATE::WALK);
  EXPECT_EQ(sight.see(0.2, {}).size(), 1u);
}

}  // namespace
}  // namespace rs::test
