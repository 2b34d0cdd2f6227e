// The ring's item templates: each loads cleanly, names only templates that exist, and a weapon
// from them goes through pickup, swings and breaking as the game plays it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "combat/breakable_object.h"
#include "combat/health_pickup.h"
#include "combat/input_manager.h"
#include "combat/projectile.h"
#include "combat/weapon_pickup.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/template_library.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

class ItemTemplatesTest : public FighterTest {
 protected:
  // Looks the template up without spawning it, so a check leaves no object behind; get() gives
  // null for an unknown name.
  bool templateExists(const std::string& name) {
    std::string error;
    return world.templates().get(name, &error) != nullptr;
  }
};

TEST_F(ItemTemplatesTest, EveryItemSpawnsWithoutErrors) {
  for (const char* name :
       {"items/BatPickup", "items/BatInHand", "items/BatBroken", "items/PipePickup",
        "items/PipeInHand", "items/PipeBent", "items/KnifePickup", "items/KnifeInHand",
        "items/KnifeProjectile", "items/HealthPickup", "items/Crate", "items/CrateBroken"}) {
    // A new capture for each item ties an error to the template that caused it. The frames that
    // follow let start-up code run, whose errors would not show at the spawn itself.
    LogCapture log;
    Object* o = world.spawn(name, {0, 2, 0}, Quat::identity());
    frames(2);
    EXPECT_NE(o, nullptr) << name;
    for (const LogLine& line : log.lines()) EXPECT_FALSE(line.error) << name << ": " << line.text;
  }
}

TEST_F(ItemTemplatesTest, TheWeaponsWearBothWaysAndNameTemplatesThatExist) {
  struct Case {
    const char* pickup;
    DEGENERATETYPE wear;
    bool hasRemains;
  };
  for (Case c : {Case{"items/BatPickup", DEGENERATETYPE::DEGENERATEONUSE, true},
                 Case{"items/PipePickup", DEGENERATETYPE::DEGENERATEONHIT, true},
                 Case{"items/KnifePickup", DEGENERATETYPE::DEGENERATEONUSE, false}}) {
    Object* o = world.spawn(c.pickup, {0, 0, 5}, Quat::identity());
    ASSERT_NE(o, nullptr) << c.pickup;
    const Weapon& w = o->getComponent<WeaponPickup>()->weapon;
    EXPECT_EQ(w.degenerateType, c.wear) << c.pickup;
    EXPECT_GT(w.timesToUse, 1) << c.pickup;
    EXPECT_FALSE(w.damageObject.animTrigger.empty()) << c.pickup;
    EXPECT_TRUE(templateExists(w.playerHandTemplate)) << c.pickup;
    // The knife is the one weapon here with no remains, so an empty WeaponEndState must match
    // hasRemains, and the name is looked up only when there is one.
    EXPECT_EQ(!w.WeaponEndState.empty(), c.hasRemains) << c.pickup;
    if (c.hasRemains) {
      EXPECT_TRUE(templateExists(w.WeaponEndState)) << c.pickup;
    }
  }
  Object* crate = world.spawn("items/Crate", {3, 0, 5}, Quat::identity());
  const BreakableObject* prop = crate->getComponent<BreakableObject>();
  EXPECT_TRUE(templateExists(prop->destroyedGO));
  EXPECT_TRUE(templateExists(prop->spawnItem));
  // A name that exists is not enough here: the dropped item is spawned to check that it really is
  // a health pickup.
  EXPECT_NE(world.spawn(prop->spawnItem, {5, 0, 5}, Quat::identity())->getComponent<HealthPickup>(),
            nullptr);
}

// The same PUNCH action picks the bat up when it is in range and swings it once it is held. The
// 0.4 s and 0.72 s waits must outlast the pickup and a swing, because the next step relies on the
// fighter being idle again. After the third swing the weapon is gone, its hand copy with it, and
// the remains are in the world.
TEST_F(ItemTemplatesTest, TheBatIsPickedUpSwungThreeTimesAndBreaks) {
  Fighter hero = makeFighter();
  Object* bat = world.spawn("items/BatPickup", {0.6f, 0, 0}, Quat::identity());
  ASSERT_NE(bat, nullptr);
  frames(3);
  ASSERT_EQ(hero.combat->itemInRange, ObjectRef(bat));
  InputManager::CombatInputEvent(INPUTACTION::PUNCH);
  seconds(0.4);
  ASSERT_TRUE(hero.combat->currentWeapon.has_value());
  ASSERT_NE(hero.combat->currentWeapon->playerHand.get(), nullptr);

  for (int swing = 0; swing < 3; ++swing) {
    ASSERT_EQ(hero.state(), UNITSTATE::IDLE) << swing;
    InputManager::CombatInputEvent(INPUTACTION::PUNCH);
    EXPECT_EQ(hero.state(), UNITSTATE::USEWEAPON);
    seconds(0.72);
  }
  EXPECT_FALSE(hero.combat->currentWeapon.has_value());
  EXPECT_NE(world.findObject("BatBroken (copy)"), nullptr);
  EXPECT_EQ(world.findObject("BatInHand (copy)"), nullptr);
}

TEST_F(ItemTemplatesTest, TheKnifeProjectileFliesAndGoesOnItsOwn) {
  Object* knife = world.spawn("items/KnifeProjectile", {0, 1, 0}, Quat::identity());
  // Set between the spawn and the first frame, so the launch uses it. Left means world +x, hence
  // the velocity of +12.
  knife->getComponent<Projectile>()->direction = DIRECTION::Left;
  frames(3);
  EXPECT_NEAR(knife->getComponent<RigidBody>()->velocity().x, 12, 1e-3f);
  EXPECT_NEAR(knife->transform().position().y, 1, 1e-3f);  // no gravity
  seconds(1.6);
  EXPECT_EQ(world.findObject("KnifeProjectile (copy)"), nullptr);
}

TEST_F(ItemTemplatesTest, ACrateHitByAPunchBreaksIntoItsRemains) {
  Fighter hero = makeFighter();
  world.spawn("items/Crate", {1.0f, 0, 0}, Quat::identity());
  frames(3);
  face(hero, DIRECTION::Left);
  hero.combat->doAttack(hero.combat->PunchCombo[0], UNITSTATE::PUNCH, INPUTACTION::PUNCH);
  // Called by hand, so the test need not wait for the swing to reach its hit moment. Facing left
  // looks towards +x, where the crate stands at 1.0.
  hero.combat->CheckForHit();
  frames(1);
  EXPECT_EQ(world.findObject("Crate"), nullptr);
  EXPECT_NE(world.findObject("CrateBroken (copy)"), nullptr);
}

}  // namespace
}  // namespace rs::test
