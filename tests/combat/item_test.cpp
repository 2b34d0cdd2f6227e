// Items in the ring: health pickups, breakable props with their remains and dropped items, and
// projectiles that only opponents stop.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "combat/breakable_object.h"
#include "combat/health_pickup.h"
#include "combat/projectile.h"
#include "combat/projectile_spawn_pos.h"
#include "combat/unit_animator.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

class HealthPickupTest : public FighterTest {
 protected:
  Object* makeHealthPickup(Vec3 at, int restore) {
    Object* o = world.createObject("Medkit");
    o->transform().setPosition(at);
    auto* p = o->addComponent<HealthPickup>();
    p->RestoreHP = restore;
    return o;
  }
};

// The fighter starts at 10 so that the gain is not capped. At distance 3 nothing happens; moved to
// 2.5 it is 0.5 away and gets 10 + 5 = 15.
TEST_F(HealthPickupTest, AFighterInReachGetsThePointsAndThePickupIsUsedUp) {
  Fighter hero = makeFighter();
  hero.health->CurrentHp = 10;
  makeHealthPickup({3, 0, 0}, 5);
  frames(2);
  EXPECT_EQ(hero.health->CurrentHp, 10);
  hero.root->transform().setPosition({2.5f, 0, 0});
  frames(2);
  EXPECT_EQ(hero.health->CurrentHp, 15);
  EXPECT_EQ(world.findObject("Medkit"), nullptr);
}

// Both fighters stand 0.5 from the pickup. The one at full health stays at 20, the other goes from
// 4 to 7, so the pickup must serve both before it is destroyed and not stop at the first.
TEST_F(HealthPickupTest, ItIsUsedUpAtFullHealthAndHealsEveryFighterInReachThatFrame) {
  Fighter a = makeFighter({-0.5f, 0, 2});
  Fighter b = makeFighter({0.5f, 0, 2});
  b.health->CurrentHp = 4;
  makeHealthPickup({0, 0, 2}, 3);
  frames(2);
  EXPECT_EQ(a.health->CurrentHp, 20);  // capped
  EXPECT_EQ(b.health->CurrentHp, 7);
  EXPECT_EQ(world.findObject("Medkit"), nullptr);
}

TEST_F(HealthPickupTest, AFighterWithoutHitPointsIsNamedAndStillUsesItUp) {
  LogCapture log;
  // The tag alone makes this object count as a fighter; having no HealthSystem, it gives a log
  // line and no healing.
  Object* bare = world.createObject("Ghost");
  bare->setTag("Player");
  makeHealthPickup({0.5f, 0, 0}, 3);
  frames(2);
  EXPECT_TRUE(log.contains("No HealthSystem found on Ghost"));
  EXPECT_EQ(world.findObject("Medkit"), nullptr);
}

class PropTest : public FighterTest {
 protected:
  // The box is 0.8 wide around x = 0.8, so it spans 0.4 to 1.2, within a punch of a fighter at the
  // origin facing left (+x), and its bottom rests at y = 0. The frame at the end runs the prop's
  // start-up, which puts it on its layer.
  PropTest() {
    propObject = world.createObject("Crate");
    propObject->transform().setPosition({0.8f, 0.5f, 0});
    propObject->addComponent<BoxCollider>()->size = Vec3{0.8f, 1.0f, 0.8f};
    prop = propObject->addComponent<BreakableObject>();
    prop->destroyedGO = "test/Remains";
    attacker = world.createObject("Attacker");
    frames(1);
  }

  DamageObject blowFrom(float x) {
    attacker->transform().setPosition({x, 0, 0});
    DamageObject d = attackRecord("Punch1");
    d.inflictor = attacker;
    return d;
  }

  // Destroyed objects can stay in the list until the frame is over, so those with a pending
  // destroy are left out.
  int count(const std::string& name) const {
    int n = 0;
    for (Object* o : world.objects())
      if (o->name() == name && !o->destroyPending()) ++n;
    return n;
  }

  Object* propObject = nullptr;
  BreakableObject* prop = nullptr;
  Object* attacker = nullptr;
};

TEST_F(PropTest, ItMovesOntoTheDestroyableLayerAndPlayerAttacksReachIt) {
  EXPECT_EQ(propObject->layer(), world.layerIndex("DestroyableObject"));
  Fighter hero = makeFighter();
  frames(3);
  face(hero, DIRECTION::Left);
  hero.combat->doAttack(hero.combat->PunchCombo[0], UNITSTATE::PUNCH, INPUTACTION::PUNCH);
  hero.combat->CheckForHit();
  EXPECT_TRUE(hero.combat->targetHit);
  EXPECT_EQ(count("Remains (copy)"), 1);
}

// destroyOnHit is off at first: two hits leave two sets of remains and the crate stays. Switched
// on, the next hit removes it.
TEST_F(PropTest, WithoutDestroyOnHitEveryHitRepeatsAndWithItThePropGoes) {
  prop->Hit(blowFrom(2));
  prop->Hit(blowFrom(2));
  frames(1);
  EXPECT_EQ(count("Remains (copy)"), 2);
  EXPECT_EQ(count("Crate"), 1);
  prop->destroyOnHit = true;
  prop->Hit(blowFrom(2));
  frames(1);
  EXPECT_EQ(count("Crate"), 0);
}

// The side is judged against the prop's own x of 0.8: 2.0 lies above it and gives +z, -2.0 lies
// below and gives -z, and a level attacker counts as above.
TEST_F(PropTest, TheRemainsTurnTowardsTheAttackersSide) {
  prop->orientToImpactDir = true;
  struct Case {
    float attackerX;
    float lookZ;
  };
  for (Case c : {Case{2.0f, 1}, Case{-2.0f, -1}, Case{0.8f, 1}}) {
    Object* remains = nullptr;
    prop->Hit(blowFrom(c.attackerX));
    for (Object* o : world.objects())
      if (o->name() == "Remains (copy)" && !o->destroyPending()) remains = o;
    ASSERT_NE(remains, nullptr);
    EXPECT_NEAR(remains->transform().forward().z, c.lookZ, 1e-5f) << c.attackerX;
    world.destroy(remains);
    frames(1);
  }
}

TEST_F(PropTest, TheDropFollowsSpawnChanceAgainstADrawFrom0To99) {
  prop->spawnItem = "test/Loot";
  propObject->getComponent<BoxCollider>()->setEnabled(false);  // drops appear inside it
  for (float chance : {100.0f, 0.0f, 30.0f}) {
    prop->spawnChance = chance;
    // A copy, so drawing from it leaves the world's generator untouched and both give the same
    // sequence. That holds only while a hit makes exactly one draw and nothing else draws in
    // between.
    Random draws = world.random();  // the same draws the prop will make
    int expected = 0;
    for (int i = 0; i < 50; ++i) {
      // With draws from 0 to 99, a chance of 100 beats them all, 0 beats none as 0 > 0 is false,
      // and 30 wins on 0 to 29.
      if (chance > static_cast<float>(draws.range(0, 100))) ++expected;
      prop->Hit(DamageObject{});
    }
    frames(1);
    EXPECT_EQ(count("Loot (copy)"), expected) << chance;
    if (chance == 100.0f) {
      EXPECT_EQ(expected, 50);
    }
    if (chance == 0.0f) {
      EXPECT_EQ(expected, 0);
    }
    for (Object* o : world.objects())
      if (o->name() == "Loot (copy)") world.destroy(o);
    frames(1);
  }
}

TEST_F(PropTest, ADroppedItemPopsUp) {
  prop->spawnItem = "test/Loot";
  propObject->getComponent<BoxCollider>()->setEnabled(false);  // it appears inside it
  prop->Hit(DamageObject{});
  Object* loot = world.findObject("Loot (copy)");
  ASSERT_NE(loot, nullptr);
  frames(1);
  // One physics step of gravity has acted on the launch speed of 8: 8 - 9.81 x 0.02 = about 7.80.
  EXPECT_NEAR(loot->getComponent<RigidBody>()->velocity().y, 8.0f - 9.81f * 0.02f, 0.05f);
}

class ProjectileTest : public FighterTest {
 protected:
  Object* throwKnife(Vec3 from, DIRECTION d, bool destroyOnHit) {
    Object* knife = world.spawn("test/Knife", from, Quat::identity());
    auto* p = knife->getComponent<Projectile>();
    p->direction = d;
    p->destroyOnHit = destroyOnHit;
    return knife;
  }
};

// The friendly target and the prop stand on the path before the enemy, so the knife must pass
// through both to reach it. As a trigger it is not stopped by what it touches.
TEST_F(ProjectileTest, ItFliesAlongTheFacingAndHitsOnlyOpponents) {
  Object* knife = throwKnife({0, 1, 0}, DIRECTION::Left, false);
  Object* friendly = makeTarget({1.5f, 1, 0}, "Player", "Player");
  Object* prop = makeTarget({2.5f, 1, 0}, "", "DestroyableObject");
  Object* enemy = makeTarget({3.5f, 1, 0});
  Object* enemyBehind = makeTarget({-1.5f, 1, 0});
  frames(2);
  EXPECT_NEAR(knife->getComponent<RigidBody>()->velocity().x, 10, 1e-4f);
  EXPECT_TRUE(knife->getComponent<Collider>()->isTrigger);
  frames(40);
  EXPECT_EQ(friendly->getComponent<HitRecorder>()->hits.size(), 0u);
  EXPECT_EQ(prop->getComponent<HitRecorder>()->hits.size(), 0u);
  ASSERT_EQ(enemy->getComponent<HitRecorder>()->hits.size(), 1u);
  EXPECT_EQ(enemy->getComponent<HitRecorder>()->hits[0].damage, 3);
  EXPECT_EQ(enemyBehind->getComponent<HitRecorder>()->hits.size(), 0u);
  EXPECT_GT(knife->transform().position().x, 4.0f);  // it flew on
}

// Without destroyOnHit the knife of the test above gets past 4 units in about as many frames, so
// here it would have reached the second target at 3.
TEST_F(ProjectileTest, DestroyOnHitEndsItAtTheFirstOpponent) {
  throwKnife({0, 1, 0}, DIRECTION::Right, true);
  Object* first = makeTarget({-1.5f, 1, 0});
  Object* second = makeTarget({-3.0f, 1, 0});
  frames(40);
  EXPECT_EQ(first->getComponent<HitRecorder>()->hits.size(), 1u);
  EXPECT_EQ(second->getComponent<HitRecorder>()->hits.size(), 0u);
  EXPECT_EQ(world.findObject("Knife (copy)"), nullptr);
}

TEST_F(ProjectileTest, AReleaseCarriesTheThrowersFacingAndWeaponFromTheSpawnMarker) {
  Fighter hero = makeFighter();
  frames(3);
  face(hero, DIRECTION::Left);
  frames(1);  // the movement hands the facing to the animator at the physics step
  Object* marker = world.createObject("Tip", hero.combat->weaponBone.get());
  marker->transform().setLocalPosition({0, 0.2f, 0});
  marker->addComponent<ProjectileSpawnPos>();
  Weapon w;
  w.damageObject = attackRecord("UseWeapon");
  // Unlike the 3 that the knife dealt in the flight test, so a 7 on it shows that the damage came
  // from the held weapon.
  w.damageObject.damage = 7;
  hero.combat->equipWeapon(w);

  hero.animator->SpawnProjectile("test/Knife");
  Object* knife = world.findObject("Knife (copy)");
  ASSERT_NE(knife, nullptr);
  auto* p = knife->getComponent<Projectile>();
  EXPECT_EQ(p->direction, DIRECTION::Left);
  EXPECT_EQ(p->damage.damage, 7);
  EXPECT_EQ(p->damage.inflictor, ObjectRef(hero.root));
  EXPECT_NEAR(distance(knife->transform().position(), marker->transform().position()), 0, 1e-5f);
}

}  // namespace
}  // namespace rs::test
