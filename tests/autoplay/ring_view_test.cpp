// What the bot reads off the ring, on the game's own fighter and item templates.
#include <gtest/gtest.h>

#include "autoplay/ring_view.h"
#include "combat/health_system.h"
#include "combat/player_combat.h"
#include "combat/unit_state.h"
#include "opponents/area_collider_trigger.h"
#include "opponents/enemy_actions.h"
#include "opponents/enemy_wave_system.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/shape_colliders.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

// Checks that lookAtRing turns live objects into the plain RingView the bot decides from. The
// fixture spawns the game's own templates, so the numbers compared come from real fighters and
// items. Each test spawns its objects, runs a frame, sets up the state it wants and calls
// lookAtRing, which reads the world afresh at the call: changes made after the frame show without
// another one.
class RingViewTest : public BotWorldTest {
 protected:
  // A player fighter facing `d` looks along world -z·d.
  Object* hero(Vec3 at, int facing) {
    return world.spawn("players/Flash", at, Quat::lookRotation({0, 0, -float(facing)}));
  }
  // Looks along +z, the same rotation as hero(at, -1).
  Object* opponent(Vec3 at) {
    return world.spawn("enemies/Hulk", at, Quat::lookRotation({0, 0, 1}));
  }
};

TEST_F(RingViewTest, ReadsTheFightersFacingReachAndHealth) {
  Object* h = hero({1, 0, 0.5f}, 1);
  ASSERT_NE(h, nullptr);
  frames(1);
  auto* hp = h->getComponent<HealthSystem>();
  hp->MaxHp = 20;
  // Health is seen as a share of the maximum: 5 of 20 is 0.25.
  hp->CurrentHp = 5;
  const PlayerCombat& combat = *h->getComponent<PlayerCombat>();
  // The expected reach is worked out from the first punch of the combo, so it follows the
  // template. The box is centred collDistance ahead: with a distance of 0.8 and a size of 0.6 it
  // would span 0.5 to 1.1. Depth is half of hitZRange because the box extends to both sides.
  const DamageObject& first = combat.PunchCombo.front();
  RingView view = lookAtRing(*h);
  EXPECT_EQ(view.self.facing, 1);
  EXPECT_FLOAT_EQ(view.self.position.x, 1);
  EXPECT_FLOAT_EQ(view.self.position.z, 0.5f);
  EXPECT_FLOAT_EQ(view.self.health, 0.25f);
  EXPECT_FLOAT_EQ(view.self.reachNear, first.collDistance - first.CollSize / 2);
  EXPECT_FLOAT_EQ(view.self.reachFar, first.collDistance + first.CollSize / 2);
  EXPECT_FLOAT_EQ(view.self.depthReach, combat.hitZRange / 2);
  EXPECT_FLOAT_EQ(view.self.groundReach, combat.GroundAttackDistance);
  EXPECT_FALSE(view.self.dead);
  EXPECT_FALSE(view.self.carriesWeapon);

  h->transform().setRotation(Quat::lookRotation({0, 0, 1}));
  EXPECT_EQ(lookAtRing(*h).self.facing, -1);
  h->transform().setRotation(Quat::lookRotation({1, 0, 0}));  // side-on, mid-turn
  EXPECT_EQ(lookAtRing(*h).self.facing, 0);
}

TEST_F(RingViewTest, SeesEveryOpponentWithItsStateAndWhetherItIsBeaten) {
  Object* h = hero({0, 0, 0}, 1);
  Object* standing = opponent({2, 0, 0});
  Object* beaten = opponent({-2, 0, 1});
  ASSERT_TRUE(h && standing && beaten);
  frames(1);
  standing->getComponent<EnemyActions>()->enemyState = UNITSTATE::ATTACK;
  beaten->getComponent<EnemyActions>()->enemyState = UNITSTATE::DEATH;
  const RingView view = lookAtRing(*h);
  ASSERT_EQ(view.opponents.size(), 2u);
  for (const OpponentView& o : view.opponents) {
    // Told apart by id, so the order of the list does not matter.
    const bool isStanding = o.id == standing->id();
    EXPECT_EQ(o.beaten, !isStanding);
    EXPECT_EQ(o.state, isStanding ? UNITSTATE::ATTACK : UNITSTATE::DEATH);
    EXPECT_FLOAT_EQ(o.position.x, isStanding ? 2 : -2);
  }
}

TEST_F(RingViewTest, TellsHealthPickupsFromWeapons) {
  Object* h = hero({0, 0, 0}, 1);
  Object* heal = world.spawn("items/HealthPickup", {3, 0, 0}, {});
  Object* bat = world.spawn("items/BatPickup", {-3, 0, 0}, {});
  ASSERT_TRUE(h && heal && bat);
  frames(1);
  const RingView view = lookAtRing(*h);
  ASSERT_EQ(view.pickups.size(), 2u);
  for (const PickupView& p : view.pickups) EXPECT_EQ(p.heals, p.id == heal->id());
}

TEST_F(RingViewTest, AClosedWaveAreaHidesWhatLiesBehindItUntilItOpensAsTheGate) {
  Object* h = hero({0, 0, 0}, 1);
  Object* near = world.spawn("items/HealthPickup", {2, 0, 0}, {});
  Object* behind = world.spawn("items/HealthPickup", {-4, 0, 1}, {});
  Object* area = world.createObject("Area");
  area->transform().setPosition({-2, 1.5f, 0});
  auto* box = area->addComponent<BoxCollider>();
  // Centred at x -2, the box spans x -2.2 to -1.8, which puts it between the hero at 0 and the
  // pickup at -4; the other pickup, at 2, is on the hero's side.
  box->size = {0.4f, 3, 7.6f};
  auto* waves = world.createObject("Waves")->addComponent<EnemyWaveSystem>();
  waves->EnemyWaves = {EnemyWave{"Wave1", box, {}}};
  ASSERT_TRUE(h && near && behind);
  frames(1);

  RingView view = lookAtRing(*h);
  ASSERT_EQ(view.pickups.size(), 1u);
  EXPECT_EQ(view.pickups[0].id, near->id());
  EXPECT_FALSE(view.gate.has_value());

  // The area now lets bodies through and carries its trigger; the next look has to report it as
  // the gate, at the box's x of -2.
  box->isTrigger = true;
  area->addComponent<AreaColliderTrigger>();
  view = lookAtRing(*h);
  EXPECT_EQ(view.pickups.size(), 2u) << "an open gate walls nothing off";
  ASSERT_TRUE(view.gate.has_value());
  EXPECT_FLOAT_EQ(view.gate->x, -2);
}

TEST_F(RingViewTest, ADeadFighterIsSeenDead) {
  Object* h = hero({0, 0, 0}, 1);
  frames(1);
  setLogToStderr(false);
  h->getComponent<HealthSystem>()->SubstractHealth(1000);
  setLogToStderr(true);
  // Read straight after the blow, with no frame run in between.
  EXPECT_TRUE(lookAtRing(*h).self.dead);
}

}  // namespace
}  // namespace rs::test
