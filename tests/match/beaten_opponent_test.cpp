// A beaten opponent in a real One on One match: the player's blows on its body go on, as a
// player's do, and the result screen still comes 3 s after the defeat.
#include <gtest/gtest.h>

#include "match/ui_manager.h"
#include "opponents/enemy_ai.h"
#include "tests/match/match_scene_fixture.h"

namespace rs::test {
namespace {

class BeatenOpponentTest : public MatchTest {
 protected:
  ~BeatenOpponentTest() override { EnemyActions::OnUnitDestroy.unsubscribeOwner(this); }

  DamageObject punch(bool groundAttack) {
    DamageObject d = attackRecord("Punch1", 3);
    d.inflictor = ObjectRef(tagged("Player").front());
    d.isGroundAttack = groundAttack;
    d.DefenceOverride = true;  // never blocked
    return d;
  }

  int defeats = 0;
};

TEST_F(BeatenOpponentTest, BlowsOnTheBeatenBodyNeitherDefeatItAgainNorPutOffTheResult) {
  struct Case {
    const char* how;
    bool lying;  // beaten by a ground attack: its last ground hit ends by setting it idle
  };
  for (const Case c : {Case{"standing", false}, Case{"lying", true}}) {
    SCOPED_TRACE(c.how);
    freshMatchProcess();
    ASSERT_TRUE(startOneOnOne(0, 3));
    seconds(0.5);
    defeats = 0;
    EnemyActions::OnUnitDestroy.subscribe(this, [this](ObjectRef) { ++defeats; });
    auto* enemy = tagged("Enemy").front()->getComponent<EnemyAI>();
    auto* screens = world.findComponent<UIManager>();
    enemy->getComponent<HealthSystem>()->CurrentHp = 1;
    if (c.lying) enemy->enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
    enemy->Hit(punch(c.lying));
    ASSERT_TRUE(enemy->isDead);

    // The player keeps punching and ground-punching the body, and the driver's blows land on
    // its hit points, four times a second until after the result is due.
    for (int blow = 0; blow < 11; ++blow) {
      seconds(0.25);
      enemy->Hit(punch(false));
      enemy->Hit(punch(true));
      enemy->getComponent<HealthSystem>()->SubstractHealth(5);
    }
    EXPECT_EQ(defeats, 1);
    EXPECT_FALSE(screens->isShown("RateUs")) << "2.75 s after the defeat: still celebrating";
    seconds(0.35);
    EXPECT_TRUE(screens->isShown("RateUs")) << "3.1 s after the defeat";
    EXPECT_EQ(world.timeScale(), 0);
  }
}

}  // namespace
}  // namespace rs::test
