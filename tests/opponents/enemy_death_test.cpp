// An opponent's death: leaving the registry, the announcement, the last reaction and removal.
#include "opponents/enemy_manager.h"
#include "platform/core/object.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

// One hero stands 1 to the left of one opponent, and two frames run so that start-up is over
// before a test kills it. Every reference announced through OnUnitDestroy is kept, so a test can
// check both who died and how often it was said.
class OpponentDyingTest : public OpponentTest {
 protected:
  OpponentDyingTest() {
    hero = makePlayer({-1, 0, 0});
    e = makeOpponent({0, 0, 0});
    // Subscribed with the fixture as owner. The callback writes into a member, so the destructor
    // has to unsubscribe before that member is gone.
    EnemyActions::OnUnitDestroy.subscribe(this, [this](ObjectRef g) { announced.push_back(g); });
    frames(2);
  }
  ~OpponentDyingTest() override { EnemyActions::OnUnitDestroy.unsubscribeOwner(this); }

  // One hit point against a damage of 1 makes the blow deadly whatever happened before. The ground
  // flag is needed for a lying opponent, which ignores other blows.
  void kill(bool groundAttack = false) {
    e.health->CurrentHp = 1;
    DamageObject d = blow(hero, 1);
    d.isGroundAttack = groundAttack;
    e.ai->Hit(d);
  }

  Object* hero;
  Opponent e;
  std::vector<ObjectRef> announced;
};

TEST_F(OpponentDyingTest, LeavesTheRegistryAnnouncesItselfAndIsRemovedAfterTheDelay) {
  Opponent other = makeOpponent({3, 0, 0}, "Other");
  frames(1);
  ASSERT_EQ(EnemyManager::enemyList.size(), 2u);
  // The lone survivor is first in line and would be dealt ENGAGE, so starting from another tactic
  // shows that the death dealt them again.
  other.ai->enemyTactic = ENEMYTACTIC::KEEPFARDISTANCE;
  // Taken while the object is alive: it is compared with the announcement and later turns false
  // when the object is gone.
  const ObjectRef dead(e.root);
  const uint64_t mark = recordMark();

  kill();
  EXPECT_EQ(e.state(), UNITSTATE::DEATH);
  EXPECT_TRUE(e.ai->isDead);
  EXPECT_FALSE(e.ai->enableAI);
  EXPECT_EQ(EnemyManager::enemyList, std::vector<ObjectRef>{ObjectRef(other.root)});
  EXPECT_EQ(other.ai->enemyTactic, ENEMYTACTIC::ENGAGE) << "tactics dealt again";
  EXPECT_EQ(e.root->layer(), Physics::nameToLayer("Default"));
  EXPECT_EQ(announced, std::vector<ObjectRef>{dead});
  EXPECT_EQ(triggersSince(mark), std::vector<std::string>{"Death"});
  EXPECT_TRUE(e.model->getComponent<AnimationStateMachine>()->GetBool("isDead"));

  // The two waits bracket the removal: still there at 1.9 s, gone by 2.1 s.
  seconds(1.9);
  ASSERT_TRUE(dead) << "lies still first";
  EXPECT_EQ(e.state(), UNITSTATE::DEATH) << "the decision loop stays off";
  seconds(0.2);
  EXPECT_FALSE(dead) << "a model without renderers goes at the end of the delay";
  EXPECT_EQ(announced.size(), 1u);
}

TEST_F(OpponentDyingTest, KilledWhileLyingItTakesAGroundHitAndNeverStandsUp) {
  // Lying and standing up add up to 0.2 + 1.1 = 1.3 s, so the wait of 1.35 s below runs past both.
  e.ai->KnockdownTimeout = 0.2f;
  e.ai->standUpTime = 1.1f;
  // Set by hand, so no knockdown routine is running that could stand it up later.
  e.ai->enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
  const uint64_t mark = recordMark();
  kill(/*groundAttack=*/true);
  EXPECT_EQ(e.state(), UNITSTATE::DEATH);
  EXPECT_EQ(triggersSince(mark), std::vector<std::string>{"GroundHit"});

  seconds(1.35);
  auto triggers = triggersSince(mark);
  EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "StandUp"), 0);
  EXPECT_EQ(triggers.back(), "Idle") << "the ground hit still ends with its Ready";
  EXPECT_EQ(e.state(), UNITSTATE::IDLE);
  frames(5);
  EXPECT_EQ(e.state(), UNITSTATE::IDLE) << "and the dead opponent makes no decisions";
}

TEST_F(OpponentDyingTest, AnOpponentWithoutAnnouncementListenersStillDies) {
  // The destructor makes the same call again, when this owner has nothing left to remove.
  EnemyActions::OnUnitDestroy.unsubscribeOwner(this);
  kill();
  EXPECT_EQ(e.state(), UNITSTATE::DEATH);
}

}  // namespace
}  // namespace rs::test
