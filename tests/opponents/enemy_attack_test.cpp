// Starting attacks from the list and delivering them through the hit box.
#include "combat/player_movement.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

// Sets a hero 0.8 units along x from an opponent at the origin, within reach of its attacks. The
// recorder on the hero keeps each blow it receives, so tests can read damage and number of hits
// without depending on health.
class OpponentAttackTest : public OpponentTest {
 protected:
  OpponentAttackTest() {
    hero = makePlayer({0.8f, 0, 0});
    e = makeOpponent({0, 0, 0});
    frames(2);  // started, target acquired, standing on the floor
    recorder = hero->getComponent<HitRecorder>();
  }
  Object* hero;
  Opponent e;
  HitRecorder* recorder;
};

TEST_F(OpponentAttackTest, CyclesThroughTheListAndEachAttackUsesItsOwnRecord) {
  struct Expected {
    const char* trigger;
    int damage;
    float duration;
  };
  // The list holds three attacks; the fourth row expects AttackA again and so proves that the
  // counter wraps round.
  const Expected order[] = {
      {"AttackA", 1, 0.5f}, {"AttackB", 2, 0.6f}, {"AttackC", 3, 0.7f}, {"AttackA", 1, 0.5f}};
  for (const Expected& x : order) {
    const uint64_t mark = recordMark();
    e.ai->enemyTactic = ENEMYTACTIC::STANDSTILL;  // so nothing but the timed Ready ends it
    e.ai->ATTACK();
    EXPECT_EQ(triggersSince(mark), std::vector<std::string>{x.trigger});
    EXPECT_EQ(e.ai->lastAttack.damage, x.damage);
    EXPECT_EQ(e.ai->lastAttack.inflictor, ObjectRef(e.root));
    EXPECT_EQ(e.state(), UNITSTATE::ATTACK);
    EXPECT_FLOAT_EQ(e.ai->lastAttackTime, static_cast<float>(world.time()));

    // The hit check is called by hand right after the attack starts, so delivery is tested apart
    // from the animation's timing.
    e.ai->CheckForHit();
    ASSERT_FALSE(recorder->hits.empty());
    EXPECT_EQ(recorder->hits.back().damage, x.damage);

    // The two waits bracket the end of the attack: with a duration of 0.5 s the state is still
    // ATTACK at 0.46 s and must be IDLE by 0.52 s.
    seconds(x.duration - 0.04);
    EXPECT_EQ(e.state(), UNITSTATE::ATTACK) << x.trigger << " ends after its own duration";
    seconds(0.06);
    EXPECT_EQ(e.state(), UNITSTATE::IDLE) << x.trigger;
  }
}

TEST_F(OpponentAttackTest, AnAttackFollowingAnEarlyEndedOneRunsItsWholeDuration) {
  e.ai->enemyTactic = ENEMYTACTIC::STANDSTILL;
  e.ai->ATTACK();  // AttackA, 0.5 s
  seconds(0.3);
  e.ai->Ready();   // its clip ended it early
  e.ai->ATTACK();  // AttackB, 0.6 s, at once
  // The clock is at 0.6 s. A leftover Ready from AttackA would have fired at 0.5 s, while AttackB
  // started at 0.3 s and runs until 0.9 s; the next wait reaches 0.94 s.
  seconds(0.3);    // past the first attack's own 0.5 s
  EXPECT_EQ(e.state(), UNITSTATE::ATTACK) << "the first attack's Ready cut the second one off";
  seconds(0.34);
  EXPECT_EQ(e.state(), UNITSTATE::IDLE);
}

TEST_F(OpponentAttackTest, TheBoxReachesAlongTheFacingAndThroughTheDepthBand) {
  struct Case {
    Vec3 at;
    size_t hits;
  };
  const Case cases[] = {{{0.8f, 0, 0}, 1},
                        {{0.8f, 0, 0.9f}, 1},
                        {{0.8f, 0, 1.5f}, 0},
                        {{2.2f, 0, 0}, 0},
                        {{-0.8f, 0, 0}, 0}};
  // Left is the facing that reaches towards positive x: the hero at 0.8 is hit and the one at -0.8
  // is not.
  e.ai->currentDirection = DIRECTION::Left;
  // No attack is started here, so the record that CheckForHit works from has to be filled in by
  // hand.
  e.ai->lastAttack = e.ai->AttackList[0];
  for (const Case& c : cases) {
    hero->transform().setPosition(c.at);
    recorder->hits.clear();
    e.ai->CheckForHit();
    EXPECT_EQ(recorder->hits.size(), c.hits) << c.at.x << ", " << c.at.z;
  }
}

TEST_F(OpponentAttackTest, AnObjectWithTwoCollidersInTheBoxIsHitTwice) {
  // Moves the hero out of reach, leaving the dummy as the only target on the Player layer.
  hero->transform().setPosition({5, 0, 0});
  Object* dummy = world.createObject("Dummy");
  dummy->setLayer("Player");
  dummy->transform().setPosition({0.8f, 1, 0});
  dummy->addComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
  dummy->addComponent<SphereCollider>()->radius = 0.1f;
  auto* dummyHits = dummy->addComponent<HitRecorder>();
  e.ai->currentDirection = DIRECTION::Left;
  e.ai->lastAttack = e.ai->AttackList[0];
  e.ai->CheckForHit();
  // Hits are counted per collider and not per object, so adding a collider to a fighter also
  // multiplies the blows it takes.
  EXPECT_EQ(dummyHits->hits.size(), 2u);
}

TEST_F(OpponentAttackTest, OtherOpponentsAreHitOnlyWhenAllowedAndNeverItself) {
  hero->transform().setPosition({5, 0, 0});
  Opponent other = makeOpponent({0.8f, 0, 0}, "Other");
  frames(1);
  e.ai->currentDirection = DIRECTION::Left;
  e.ai->lastAttack = e.ai->AttackList[0];
  e.ai->lastAttack.collDistance = 0.4f;  // the box overlaps the attacker too
  e.ai->lastAttack.inflictor = e.root;

  e.ai->CheckForHit();
  EXPECT_EQ(other.health->CurrentHp, 20) << "only the Player layer by default";

  e.ai->canHitEnemies = true;
  // Setting the flag alone changes nothing until start-up code runs again and rebuilds the mask.
  e.ai->OnStart();  // the mask is computed at start-up
  e.ai->CheckForHit();
  // AttackA does 1 damage, so one hit takes the other opponent from 20 to 19.
  EXPECT_EQ(other.health->CurrentHp, 19);
  EXPECT_EQ(e.health->CurrentHp, 20) << "an opponent never hits itself";
}

TEST_F(OpponentAttackTest, APlayerInAJumpIsLeftAloneUnlessAllowed) {
  auto* legs = hero->addComponent<PlayerMovement>();
  legs->jumpInProgress = true;
  // A refused attack must leave no trace: the same counter, the same attack time, no pending Ready
  // and no trigger. Otherwise the opponent would skip an attack or wait out a cooldown for a blow
  // it never struck.
  const int counter = e.ai->AttackCounter;
  const float last = e.ai->lastAttackTime;
  const uint64_t mark = recordMark();
  e.ai->ATTACK();
  EXPECT_EQ(e.state(), UNITSTATE::IDLE);
  EXPECT_EQ(e.ai->AttackCounter, counter);
  EXPECT_EQ(e.ai->lastAttackTime, last);
  EXPECT_FALSE(e.ai->isCallPending("Ready"));
  EXPECT_TRUE(triggersSince(mark).empty());

  e.ai->AttackPlayerAirborne = true;
  e.ai->ATTACK();
  EXPECT_EQ(e.state(), UNITSTATE::ATTACK);
}

TEST_F(OpponentAttackTest, ARandomPickStaysInsideTheListAndDoesNotAdvance) {
  e.ai->PickRandomAttack = true;
  std::set<int> picked;
  // With even odds, 60 draws miss one of the three attacks less than once in a billion runs, so
  // the check for all three picks is steady.
  for (int i = 0; i < 60; ++i) {
    e.ai->ATTACK();
    ASSERT_GE(e.ai->AttackCounter, 0);
    ASSERT_LT(e.ai->AttackCounter, 3);
    EXPECT_EQ(e.ai->lastAttack.animTrigger, e.ai->AttackList[e.ai->AttackCounter].animTrigger);
    picked.insert(e.ai->AttackCounter);
  }
  EXPECT_EQ(picked.size(), 3u);
}

TEST_F(OpponentAttackTest, AnEmptyListIsReportedAndTheOpponentStaysIdle) {
  LogCapture log;
  e.ai->AttackList.clear();
  e.ai->ATTACK();
  // The second call shows that the message is logged once and not on each attempt.
  e.ai->ATTACK();
  EXPECT_EQ(e.state(), UNITSTATE::IDLE);
  EXPECT_EQ(log.count("EnemyActions on Opponent: AttackList is empty, it cannot attack"), 1);
}

}  // namespace
}  // namespace rs::test
