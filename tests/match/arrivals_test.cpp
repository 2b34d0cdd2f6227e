// Royal Rumble: the arrivals on their 30 s cycle, their limits, and the count-down to the next.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "opponents/enemy_ai.h"
#include "platform/ui/text.h"
#include "tests/match/match_scene_fixture.h"

namespace rs::test {
namespace {

class ArrivalsTest : public MatchTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(startRoyalRumble(2));
    frames(1);
    // The opening opponent stands still, so the player is never beaten meanwhile.
    for (Object* o : tagged("Enemy")) o->getComponent<EnemyAI>()->setEnabled(false);
  }
  // Found by the spawner 1 s into the match; a hidden one stays reachable through it.
  Object* countDown() { return spawner().Counter.get(); }
  std::string countDownText() {
    Object* c = spawner().Counter.get();
    return c ? c->transform().child(0)->getComponent<Text>()->text : "(no count-down)";
  }
  void addOpponents(int n) {
    const char* heroes[] = {"enemies/Thor", "enemies/Cyborg", "enemies/Flash", "enemies/Thanos"};
    for (int i = 0; i < n; ++i) world.spawn(heroes[i], {-5.0f + i, 0, 2}, Quat::identity());
    frames(1);
  }
};

TEST_F(ArrivalsTest, TheCountDownTicksEverySecondAndAnArrivalRestartsIt) {
  seconds(1.1);
  EXPECT_EQ(countDownText(), "29  Secs");
  seconds(10.5);  // each tick comes due a second after the last one ran, on a frame
  EXPECT_EQ(countDownText(), "19  Secs");
  world.setTimeScale(0);  // paused: neither ticks nor arrivals
  frames(300);
  EXPECT_EQ(countDownText(), "19  Secs");
  world.setTimeScale(1);
  seconds(18.6);  // past the first arrival at 30 s
  EXPECT_EQ(spawner().Enemies, 1);
  EXPECT_EQ(spawner().count, 30);
  EXPECT_TRUE(spawner().isCallPending("ReSpawn"));
}

TEST_F(ArrivalsTest, FourOpponentsPresentHoldAnAttemptBackWithoutCountingIt) {
  seconds(1.1);     // the count-down has been found
  addOpponents(3);  // with the opening one: four, alive or not yet cleared away
  tagged("Enemy")[1]->getComponent<HealthSystem>()->SubstractHealth(1000);
  frames(1);
  ASSERT_EQ(tagged("Enemy").size(), 4u);
  spawner().cancelCalls("ReSpawn");
  spawner().ReSpawn();
  frames(1);
  EXPECT_EQ(spawner().Enemies, 0);
  EXPECT_EQ(tagged("Enemy").size(), 4u);
  ASSERT_NE(countDown(), nullptr);
  EXPECT_FALSE(countDown()->activeSelf());
  EXPECT_TRUE(spawner().isCallPending("ReSpawn"));
}

TEST_F(ArrivalsTest, AfterTenCountedAttemptsNobodyArrivesAndTheCountDownHoldsAtOne) {
  for (int attempt = 0; attempt < 14; ++attempt) {
    spawner().ReSpawn();
    for (Object* o : tagged("Enemy")) world.destroy(o);
    frames(1);
  }
  EXPECT_EQ(spawner().Enemies, 10);
  seconds(45);
  EXPECT_TRUE(tagged("Enemy").empty());
  ASSERT_NE(countDown(), nullptr);
  EXPECT_TRUE(countDown()->activeSelf());  // shown before the limit test
  EXPECT_EQ(countDownText(), "1  Secs");
  EXPECT_EQ(spawner().count, 1);
}

TEST_F(ArrivalsTest, AnArrivalNeverBringsThePlayersHeroOrOneAlreadyInTheRing) {
  // Many attempts in a row (the cycle's own calls are stopped): every arrival is a hero not yet
  // in the scene and not the player's Hulk.
  spawner().cancelCalls();
  for (int attempt = 0; attempt < 10; ++attempt) {
    spawner().ReSpawn();
    frames(1);
    std::set<std::string> names;
    for (Object* o : tagged("Enemy")) {
      EXPECT_EQ(o->name().find("Hulk"), std::string::npos);
      EXPECT_TRUE(names.insert(o->name()).second) << o->name() << " twice";
    }
    // Keep the ring below four so every attempt counts.
    while (tagged("Enemy").size() > 2) {
      world.destroy(tagged("Enemy").back());
      frames(1);
    }
  }
  EXPECT_EQ(spawner().Enemies, 10);
}

}  // namespace
}  // namespace rs::test
