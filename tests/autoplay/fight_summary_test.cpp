// The fight summary: counts, the end of the fight either way, the line it leaves and the quit.
#include <gtest/gtest.h>

#include <string>

#include "autoplay/fight_summary.h"
#include "combat/health_system.h"
#include "combat/unit_state.h"
#include "opponents/enemy_actions.h"
#include "opponents/enemy_wave_system.h"
#include "platform/core/launch_options.h"
#include "platform/core/object.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

// Checks what a fight leaves behind: who won, the hits and knockdowns, the line of text and the
// request to quit. After a test of the formatting alone, the fights are staged without real
// combat. The fixture puts a tagged hero and a FightSummary in a world, a test adds opponents and
// runs two frames, then changes health or state, or raises the defeat event, and runs at least one
// more frame before asking whether the fight is over. The line itself is read through
// runSummary().
TEST(FightSummaryLineTest, ReadsWinnerTimeHitsAndKnockdownsPlayerSideFirst) {
  // The tally lists player hits, opponent hits, player knockdowns, opponent knockdowns, so 23, 9,
  // 3, 1 prints as 23-9 and 3-1, and 41.26 s is rounded to 41.3.
  FightTally tally{23, 9, 3, 1};
  EXPECT_EQ(fightSummaryLine(tally, "Player (Flash)", 41.26),
            "fight: winner Player (Flash), time 41.3 s, hits 23-9, knockdowns 3-1");
  EXPECT_EQ(fightSummaryLine({}, kTimeUpWinner, 0),
            "fight: winner none (time up), time 0.0 s, hits 0-0, knockdowns 0-0");
}

class FightSummaryTest : public BotWorldTest {
 protected:
  FightSummaryTest() {
    hero = world.createObject("Flash");
    hero->setTag("Player");
    heroState = hero->addComponent<UnitState>();
    heroHealth = hero->addComponent<HealthSystem>();
    summary = world.createObject("Summary")->addComponent<FightSummary>();
  }

  // The object is called HulkBody while the component's enemyName is Hulk, so a line naming Hulk
  // shows that the name came from the component and not from the object.
  EnemyActions* addOpponent(const std::string& name) {
    Object* o = world.createObject(name + "Body");
    o->setTag("Enemy");
    auto* body = o->addComponent<EnemyActions>();
    body->enemyName = name;
    o->addComponent<HealthSystem>();
    return body;
  }
  static HealthSystem& healthOf(Component* c) { return *c->getComponent<HealthSystem>(); }

  Object* hero = nullptr;
  UnitState* heroState = nullptr;
  HealthSystem* heroHealth = nullptr;
  FightSummary* summary = nullptr;
};

TEST_F(FightSummaryTest, CountsHitPointsTakenAndKnockdownsOfEachSide) {
  EnemyActions* brute = addOpponent("Hulk");
  frames(2);
  // Blows are counted, not points: 3 and 2 take five points and make two hits.
  healthOf(brute).SubstractHealth(3);
  healthOf(brute).SubstractHealth(2);
  healthOf(brute).SubstractHealth(0);  // a blow that takes nothing is no hit
  heroHealth->SubstractHealth(4);
  heroHealth->AddHealth(4);  // healing is not a hit either
  brute->enemyState = UNITSTATE::KNOCKDOWN;
  frames(10);  // one knockdown however long it flies
  brute->enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
  // The summary needs a frame in the grounded state; set back to KNOCKDOWN at once, the change
  // would go unseen and the second knockdown would not count.
  frames(1);
  brute->enemyState = UNITSTATE::KNOCKDOWN;
  heroState->currentState = UNITSTATE::KNOCKDOWN;
  frames(1);
  EXPECT_EQ(summary->tally().playerHits, 2);
  EXPECT_EQ(summary->tally().opponentHits, 1);
  EXPECT_EQ(summary->tally().playerKnockdowns, 2);
  EXPECT_EQ(summary->tally().opponentKnockdowns, 1);
  EXPECT_FALSE(summary->over());
  const std::string& line = runSummary();
  // rfind from position 0 tests for a prefix, which leaves the time out of the comparison.
  EXPECT_EQ(line.rfind("fight: winner none (time up), time ", 0), 0u) << line;
  EXPECT_NE(line.find(", hits 2-1, knockdowns 2-1"), std::string::npos) << line;
}

TEST_F(FightSummaryTest, ThePlayerWinsWhenEveryOpponentItMetIsBeaten) {
  EnemyActions* first = addOpponent("Hulk");
  EnemyActions* second = addOpponent("Thor");
  frames(2);
  healthOf(first).SubstractHealth(20);
  frames(1);
  EXPECT_FALSE(summary->over()) << "one opponent still stands";
  // Beaten by state alone, without a blow, which is why the hits below stay at 1-0.
  second->enemyState = UNITSTATE::DEATH;
  frames(1);
  ASSERT_TRUE(summary->over());
  EXPECT_EQ(runSummary().rfind("fight: winner Player (Flash), time ", 0), 0u) << runSummary();
  EXPECT_NE(runSummary().find("hits 1-0"), std::string::npos) << runSummary();
}

TEST_F(FightSummaryTest, TheOpponentsWinWhenThePlayerFalls) {
  EnemyActions* winner = addOpponent("Hulk");
  EnemyActions* fallen = addOpponent("Thor");
  frames(2);
  // Thor falls in the same frame as the hero, so the winner's name must be that of the opponent
  // still standing.
  healthOf(fallen).SubstractHealth(20);
  heroHealth->SubstractHealth(20);
  frames(1);
  ASSERT_TRUE(summary->over());
  EXPECT_EQ(runSummary().rfind("fight: winner Enemy (Hulk), time ", 0), 0u) << runSummary();
  // Nothing after the end changes the line.
  const std::string ended = runSummary();
  // Counted, this blow would turn the hits from 1-1 into 2-1.
  healthOf(winner).SubstractHealth(5);
  frames(3);
  EXPECT_EQ(runSummary(), ended);
}

TEST_F(FightSummaryTest, AnOpponentRemovedOrAnnouncedDefeatedCountsAsBeaten) {
  EnemyActions* fellOut = addOpponent("Hulk");
  EnemyActions* announced = addOpponent("Thor");
  frames(2);
  world.destroy(&fellOut->object());
  frames(1);
  EXPECT_FALSE(summary->over());
  // Neither health nor state changes here; the event alone has to mark Thor as beaten.
  EnemyActions::OnUnitDestroy.raise(ObjectRef(&announced->object()));
  frames(1);
  EXPECT_TRUE(summary->over());
}

TEST_F(FightSummaryTest, InARingOfWavesTheFightGoesOnUntilTheLastWaveIsBeaten) {
  EnemyActions* first = addOpponent("Hulk");
  EnemyActions* last = addOpponent("Thor");
  last->object().setActive(false);  // waits for its wave
  auto* waves = world.createObject("Waves")->addComponent<EnemyWaveSystem>();
  waves->EnemyWaves = {EnemyWave{"Wave1", nullptr, {ObjectRef(&first->object())}},
                       EnemyWave{"Wave2", nullptr, {ObjectRef(&last->object())}}};
  frames(2);  // no level choice: the first wave keeps its own opponent
  EnemyActions::OnUnitDestroy.raise(ObjectRef(&first->object()));
  frames(30);
  EXPECT_FALSE(summary->over()) << "every opponent met is beaten, but a wave is still to come";
  EXPECT_EQ(runSummary().rfind("fight: winner none (time up)", 0), 0u) << runSummary();

  waves->StartNewWave();
  frames(2);
  EnemyActions::OnUnitDestroy.raise(ObjectRef(&last->object()));
  frames(1);
  ASSERT_TRUE(summary->over());
  EXPECT_EQ(runSummary().rfind("fight: winner Player (Flash)", 0), 0u) << runSummary();
}

TEST_F(FightSummaryTest, WithNoOpponentYetTheFightGoesOnAndTheTimeRuns) {
  // One frame may pass before the clock starts: 60 or 61 frames of 1/60 s both print as 1.0.
  frames(61);
  EXPECT_FALSE(summary->over());
  EXPECT_EQ(runSummary(), "fight: winner none (time up), time 1.0 s, hits 0-0, knockdowns 0-0");
}

TEST_F(FightSummaryTest, QuitsTheRunOnceItsDelayHasPassedAfterTheEnd) {
  EnemyActions* brute = addOpponent("Hulk");
  frames(2);
  brute->enemyState = UNITSTATE::DEATH;
  frames(1);
  ASSERT_TRUE(summary->over());
  const int delayFrames = static_cast<int>(summary->quitDelay * 60);
  // Looks three frames before the delay is up and again three frames after it, so an offset of a
  // frame or two does not matter.
  frames(delayFrames - 3);
  EXPECT_FALSE(world.platform().quitRequested());
  frames(6);
  EXPECT_TRUE(world.platform().quitRequested());
}

TEST_F(FightSummaryTest, CanBeToldNotToQuit) {
  summary->quitWhenOver = false;
  EnemyActions* brute = addOpponent("Hulk");
  frames(2);
  brute->enemyState = UNITSTATE::DEATH;
  frames(200);
  EXPECT_TRUE(summary->over());
  EXPECT_FALSE(world.platform().quitRequested());
}

}  // namespace
}  // namespace rs::test
