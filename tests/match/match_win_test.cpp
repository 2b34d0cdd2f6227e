// The win rule of each mode as the bot's summary applies it: the first opponent beaten wins
// One on One and Tag Team; Royal Rumble is won only by beating the last opponent in the scene,
// where beaten opponents still count until they are cleared away.
#include <gtest/gtest.h>

#include "autoplay/fight_summary.h"
#include "opponents/enemy_ai.h"
#include "tests/match/match_scene_fixture.h"

namespace rs::test {
namespace {

class MatchWinTest : public MatchTest {
 protected:
  FightSummary& watch() {
    auto* summary = world.createObject("Summary")->addComponent<FightSummary>();
    summary->quitWhenOver = false;
    frames(2);
    return *summary;
  }
  void beat(Object& opponent) {
    opponent.getComponent<HealthSystem>()->SubstractHealth(1000);
    frames(1);
  }
  Object* addOpponent(const char* hero, float x) {
    Object* o = world.spawn(hero, {x, 0, 1.5f}, Quat::identity());
    frames(1);
    return o;
  }
};

TEST_F(MatchWinTest, InOneOnOneAndTagTeamTheFirstDefeatWins) {
  ASSERT_TRUE(startTagTeam(0, 5, 3, 8));
  FightSummary& summary = watch();
  beat(*tags().enemies[1].get());  // even the partner waiting outside
  EXPECT_TRUE(summary.over());
  EXPECT_EQ(summary.line().rfind("fight: tagTeam, winner Player (", 0), 0u) << summary.line();
}

TEST_F(MatchWinTest, RoyalRumbleIsWonOnlyByBeatingTheLastOpponentInTheScene) {
  ASSERT_TRUE(startRoyalRumble(2));
  FightSummary& summary = watch();
  Object* first = tagged("Enemy").front();
  Object* second = addOpponent("enemies/Thor", -5);
  beat(*first);  // one of two present
  EXPECT_FALSE(summary.over()) << summary.line();
  beat(*second);  // the first is still lying there, not yet cleared away
  EXPECT_FALSE(summary.over()) << summary.line();

  Object* third = addOpponent("enemies/Cyborg", -4);
  seconds(4);  // both beaten ones are gone by now
  ASSERT_EQ(tagged("Enemy").size(), 1u);
  beat(*third);
  EXPECT_TRUE(summary.over());
  EXPECT_EQ(summary.line().rfind("fight: RoyalRumble, winner Player (Hulk)", 0), 0u)
      << summary.line();
}

}  // namespace
}  // namespace rs::test
