// The practice ring's opponents: how many, which heroes, where, and the tactics dealt a
// decisecond after they registered.
#include "opponents/training_opponents.h"
#include "opponents/enemy_manager.h"
#include "platform/core/launch_options.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

// Runs the spawner in the opponent tests' ring. Launch options are global, so each test replaces
// them whole through start() and inherits nothing from the test before.
class TrainingOpponentsTest : public OpponentTest {
 protected:
  // The options and the player are in place before the spawner is added, and the single frame lets
  // it do its work. The returned pointer belongs to the world.
  TrainingOpponents* start(Json options) {
    launchOptions() = std::move(options);
    makePlayer({2, 0, 0});
    auto* spawner = world.createObject("TrainingOpponents")->addComponent<TrainingOpponents>();
    frames(1);
    return spawner;
  }
  std::vector<EnemyAI*> opponents() const { return world.findComponents<EnemyAI>(); }
};

// Only the player's hero is given, so both the count of one and the opponent's hero come from
// defaults.
TEST_F(TrainingOpponentsTest, OneOpponentByDefaultTheHeroAfterThePlayers) {
  start({{"player", 4}});
  auto all = opponents();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->object().name(), "CaptainAmerica (copy)");
  EXPECT_EQ(all[0]->object().tag(), "Enemy");
  const Vec3 at = all[0]->transform().position();
  EXPECT_NEAR(at.x, -3, 1e-4);
  EXPECT_NEAR(at.z, 0, 1e-4);
}

TEST_F(TrainingOpponentsTest, ManyOpponentsTakeTheRosterInTurnAndTheLimitShows) {
  start({{"opponents", 4}, {"opponent", 12}});
  auto all = opponents();
  ASSERT_EQ(all.size(), 4u);
  // Roster order from entry 12 onwards, compared with the opponents in the order the world lists
  // them.
  const char* names[] = {"Cyborg (copy)", "Flash (copy)", "SpiderMan (copy)", "Hulk (copy)"};
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->object().name(), names[i]);

  frames(1);
  ASSERT_EQ(EnemyManager::enemyList.size(), 4u);
  // Overwriting the fourth tactic by hand shows that the later value was really dealt and is not
  // left over from spawning.
  all[3]->enemyTactic = ENEMYTACTIC::STANDSTILL;
  seconds(0.1);
  EXPECT_EQ(all[0]->enemyTactic, ENEMYTACTIC::ENGAGE);
  EXPECT_EQ(all[2]->enemyTactic, ENEMYTACTIC::ENGAGE);
  EXPECT_EQ(all[3]->enemyTactic, ENEMYTACTIC::KEEPMEDIUMDISTANCE) << "the fourth waits its turn";
}

TEST_F(TrainingOpponentsTest, MoreOpponentsThanPointsGoRoundAgainOffset) {
  // A count of zero is valid and spawns nobody, yet the spawner still has its points to ask about.
  TrainingOpponents* spawner = start({{"opponents", 0}});
  EXPECT_TRUE(opponents().empty());
  const size_t points = spawner->spawnPoints.size();
  // An index equal to the number of points wraps to point 0 and adds the offset once, so
  // second-round opponents do not stand inside the first.
  EXPECT_EQ(spawner->spawnPoint(static_cast<int>(points)),
            spawner->spawnPoints[0] + spawner->roundOffset);
}

TEST_F(TrainingOpponentsTest, ABadCountIsReportedAndTheDefaultUsed) {
  // Must exist before start(), which is when the bad option is read and reported.
  LogCapture log;
  start({{"opponents", "many"}});
  EXPECT_EQ(opponents().size(), 1u);
  EXPECT_TRUE(log.containsSubstring("launch option \"opponents\" must be a whole number"));
  EXPECT_TRUE(log.containsSubstring("\"many\""));
}

}  // namespace
}  // namespace rs::test
