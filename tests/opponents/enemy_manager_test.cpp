// The registry: who is active, dealing tactics under the attacker limit, promotion after a
// death, the one demotion when a waiting opponent is hit, the player's death, and opponents that
// leave the scene without a death.
#include "opponents/enemy_manager.h"

#include <algorithm>

#include "opponents/enemy_wave_system.h"
#include "platform/core/object.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

// Five opponents stand in a row away from the hero and register in the order of the group, so
// group[0] is first in line for a tactic. Most tests deal the tactics themselves and then compare
// the whole row, which also shows that nobody else was touched.
class OpponentRegistryTest : public OpponentTest {
 protected:
  OpponentRegistryTest() {
    hero = makePlayer({8, 0, 0});
    for (int i = 0; i < 5; ++i) {
      group.push_back(makeOpponent({-2.0f * i, 0, 0}, "Opponent" + std::to_string(i + 1)));
      group.back().ai->sightDistance = 0;  // they never start walking about
    }
    frames(1);
  }
  std::vector<ENEMYTACTIC> tactics() const {
    std::vector<ENEMYTACTIC> out;
    for (const Opponent& e : group) out.push_back(e.ai->enemyTactic);
    return out;
  }
  int engaging() const {
    int n = 0;
    for (const Opponent& e : group)
      if (e.ai->enemyTactic == ENEMYTACTIC::ENGAGE) ++n;
    return n;
  }
  void kill(Opponent& e) {
    e.health->CurrentHp = 1;
    e.ai->Hit(blow(hero, 1));
  }

  static constexpr ENEMYTACTIC E = ENEMYTACTIC::ENGAGE;
  static constexpr ENEMYTACTIC M = ENEMYTACTIC::KEEPMEDIUMDISTANCE;
  Object* hero;
  std::vector<Opponent> group;
};

TEST_F(OpponentRegistryTest, TheFirstThreeEngageAndTheNextInLineIsPromotedOnADeath) {
  // Without a wave system in the scene three may attack. After the second one dies the line is 1,
  // 3, 4, 5, which makes opponent 4 the third.
  EnemyManager::SetEnemyTactics();
  EXPECT_EQ(tactics(), (std::vector<ENEMYTACTIC>{E, E, E, M, M}));
  kill(group[1]);
  EXPECT_EQ(group[1].state(), UNITSTATE::DEATH);
  EXPECT_EQ(group[3].ai->enemyTactic, E) << "opponent 4 moves up";
  EXPECT_EQ(group[4].ai->enemyTactic, M);
  EXPECT_EQ(EnemyManager::activeEnemies.size(), 4u);
}

TEST_F(OpponentRegistryTest, HittingAWaitingOpponentDemotesExactlyOneOther) {
  EnemyManager::SetEnemyTactics();
  // The hit makes the last opponent a fourth attacker, so one other has to step back to keep the
  // limit of three.
  group[4].ai->Hit(blow(hero, 1));
  EXPECT_EQ(group[4].ai->enemyTactic, E);
  EXPECT_EQ(group[0].ai->enemyTactic, M) << "the first other active one, even if it was fighting";
  EXPECT_EQ(tactics(), (std::vector<ENEMYTACTIC>{M, E, E, M, E}));
  EXPECT_EQ(engaging(), 3);

  group[1].ai->Hit(blow(hero, 1));  // an engaging one: nothing is dealt
  EXPECT_EQ(engaging(), 3);
}

TEST_F(OpponentRegistryTest, AHiddenOpponentIsNeverCountedNorDealtATactic) {
  // Dealing gives out only ENGAGE or KEEPMEDIUMDISTANCE here, so this tactic surviving proves that
  // the opponent was passed over. Its place goes to the next one, and opponent 4 engages.
  group[1].ai->enemyTactic = ENEMYTACTIC::STANDSTILL;
  group[1].root->setActive(false);
  EnemyManager::SetEnemyTactics();
  EXPECT_EQ(tactics(), (std::vector<ENEMYTACTIC>{E, ENEMYTACTIC::STANDSTILL, E, E, M}));
  EXPECT_EQ(EnemyManager::activeEnemies.size(), 4u);
}

TEST_F(OpponentRegistryTest, TheSceneWaveSystemSetsTheLimit) {
  EXPECT_EQ(EnemyManager::MaxEnemyAttacking(), 3);
  auto* waves = world.createObject("Waves")->addComponent<EnemyWaveSystem>();
  // The limit is read from the component when tactics are dealt, so it takes effect with the next
  // call.
  waves->MaxAttackers = 1;
  EnemyManager::SetEnemyTactics();
  EXPECT_EQ(tactics(), (std::vector<ENEMYTACTIC>{E, M, M, M, M}));
}

TEST_F(OpponentRegistryTest, ForcingATacticReachesEveryActiveOpponent) {
  group[2].root->setActive(false);
  EnemyManager::ForceEnemyTactic(ENEMYTACTIC::KEEPFARDISTANCE);
  EXPECT_EQ(group[0].ai->enemyTactic, ENEMYTACTIC::KEEPFARDISTANCE);
  // The hidden one keeps the tactic it had before the call.
  EXPECT_EQ(group[2].ai->enemyTactic, E);
  EXPECT_EQ(group[4].ai->enemyTactic, ENEMYTACTIC::KEEPFARDISTANCE);
}

TEST_F(OpponentRegistryTest, ThePlayersDeathEmptiesTheRegistry) {
  EnemyManager::SetEnemyTactics();
  EnemyManager::PlayerHasDied();
  for (const Opponent& e : group) EXPECT_FALSE(e.ai->enableAI);
  EXPECT_TRUE(EnemyManager::enemyList.empty());
  // Used as a marker: if the opponent were still registered, dealing would replace it.
  group[3].ai->enemyTactic = ENEMYTACTIC::STANDSTILL;
  EnemyManager::SetEnemyTactics();
  EXPECT_EQ(group[3].ai->enemyTactic, ENEMYTACTIC::STANDSTILL) << "nobody left to deal to";
  frames(1);
  EXPECT_TRUE(group[0].ai->enableAI) << "each frame step switches it on again";
}

TEST_F(OpponentRegistryTest, AnOpponentRemovedFromTheSceneLeavesEveryListAndTheNextMovesUp) {
  EnemyManager::SetEnemyTactics();
  // Kept from before the removal, so that the lists can still be searched for it afterwards.
  const ObjectRef gone(group[1].root);
  // Destroyed without a hit, so nothing of the death sequence runs. The lists have to be put right
  // by the removal itself.
  world.destroy(group[1].root);
  frames(1);
  EXPECT_EQ(EnemyManager::enemyList.size(), 4u);
  EXPECT_EQ(std::count(EnemyManager::enemyList.begin(), EnemyManager::enemyList.end(), gone), 0);
  EXPECT_EQ(
      std::count(EnemyManager::activeEnemies.begin(), EnemyManager::activeEnemies.end(), gone), 0);
  EXPECT_EQ(group[3].ai->enemyTactic, E) << "opponent 4 moves up";

  // One beaten first and cleared away later, and one hidden: only the destroyed one goes.
  kill(group[0]);
  // Of the four left, the kill has already taken one off the list. Destroying its body must not
  // take a second, and hiding this one must not either, hence 3.
  group[4].root->setActive(false);
  world.destroy(group[0].root);
  frames(1);
  EXPECT_EQ(EnemyManager::enemyList.size(), 3u) << "a hidden opponent stays registered";
}

TEST_F(OpponentTest, AHitOpponentAloneOnlyEngagesItself) {
  Object* hero = makePlayer({3, 0, 0});
  Opponent e = makeOpponent({0, 0, 0});
  frames(1);
  // Brings the list of active opponents up to date, so that it holds this opponent alone.
  EnemyManager::getActiveEnemies();
  // A waiting opponent that is hit looks for another to demote, and here there is none to find.
  e.ai->enemyTactic = ENEMYTACTIC::KEEPFARDISTANCE;
  e.ai->Hit(blow(hero, 1));
  EXPECT_EQ(e.ai->enemyTactic, ENEMYTACTIC::ENGAGE);
}

}  // namespace
}  // namespace rs::test
