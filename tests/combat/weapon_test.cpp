// Weapons: wear on use and on hit, the swing, removal with its remains, and the weapon pickup
// that announces itself in reach and hands its weapon over.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "combat/input_manager.h"
#include "combat/weapon.h"
#include "combat/weapon_pickup.h"
#include "platform/core/object.h"
#include "platform/core/records.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

using ::testing::ElementsAre;

// A weapon whose swing deals 1 damage and lasts 0.4 s. The hit and break sounds differ so that a
// test can tell when one has replaced the other.
Weapon testWeapon(DEGENERATETYPE wear, int uses) {
  Weapon w;
  w.playerHandTemplate = "test/HandObject";
  w.WeaponEndState = "test/Remains";
  w.timesToUse = uses;
  w.degenerateType = wear;
  w.damageObject = attackRecord("UseWeapon", 1, 0.4f);
  w.damageObject.hitSFX = "WeaponHitWood";
  w.useSound = "WeaponSwing";
  w.breakSound = "WeaponBreak";
  return w;
}

TEST(WeaponRecord, WearCountsDownToZeroAndTheLastUseSoundsLikeBreaking) {
  struct Case {
    DEGENERATETYPE wear;
    int uses;
    int afterHit;
    bool breakSoundNow;
  };
  // Only hit wear is counted down by a hit, and 0 stays 0. The break sound is put in place when
  // exactly one use is left after the call: 2 becomes 1 and breaks, 3 becomes 2 and doesn't. A
  // use-worn weapon with 1 left keeps its count but still gets the sound.
  for (Case c : {Case{DEGENERATETYPE::DEGENERATEONHIT, 3, 2, false},
                 Case{DEGENERATETYPE::DEGENERATEONHIT, 2, 1, true},
                 Case{DEGENERATETYPE::DEGENERATEONHIT, 0, 0, false},
                 Case{DEGENERATETYPE::DEGENERATEONUSE, 3, 3, false},
                 Case{DEGENERATETYPE::DEGENERATEONUSE, 1, 1, true}}) {
    Weapon w = testWeapon(c.wear, c.uses);
    w.onHitSomething();
    EXPECT_EQ(w.timesToUse, c.afterHit) << enumName(c.wear) << " " << c.uses;
    EXPECT_EQ(w.damageObject.hitSFX, c.breakSoundNow ? "WeaponBreak" : "WeaponHitWood");
  }
  Weapon w = testWeapon(DEGENERATETYPE::DEGENERATEONUSE, 1);
  w.useWeapon();
  // The second use starts from 0 and must not take the count below it.
  w.useWeapon();
  EXPECT_EQ(w.timesToUse, 0);
  // A count far above the limit comes out of one use as exactly kMaxUses.
  w.timesToUse = 5000;
  w.useWeapon();
  EXPECT_EQ(w.timesToUse, Weapon::kMaxUses);
}

class WeaponTest : public FighterTest {
 protected:
  WeaponTest() {
    hero = makeFighter();
    frames(3);
    // Facing Left turns the hero towards positive x, where swing() places its target.
    face(hero, DIRECTION::Left);
  }

  // A swing by the punch button; `hits` puts a target in its box for the hit frame.
  void swing(bool hits) {
    Object* target = hits ? makeTarget({0.8f, 1.0f, 0}) : nullptr;
    InputManager::CombatInputEvent(INPUTACTION::PUNCH);
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_EQ(hero.state(), UNITSTATE::USEWEAPON);
    // Called directly in place of the clip's hit frame, while the target stands in the box.
    hero.combat->CheckForHit();
    // Removed at once, so that a later swing meant to miss finds nothing to hit.
    if (target) world.destroy(target);
    // Slightly longer than the 0.4 s attack, so the hero is idle again and the next punch can
    // start a new swing.
    seconds(0.42);
  }

  // Null when no weapon is held, so tests can ask without checking for a weapon first.
  Object* hand() const {
    return hero.combat->currentWeapon ? hero.combat->currentWeapon->playerHand.get() : nullptr;
  }

  Fighter hero;
};

TEST_F(WeaponTest, EquippingPutsTheHandObjectUnderTheWeaponBoneAndNamesTheCarrier) {
  hero.combat->equipWeapon(testWeapon(DEGENERATETYPE::DEGENERATEONUSE, 2));
  ASSERT_NE(hand(), nullptr);
  EXPECT_EQ(hand()->transform().parent(), hero.combat->weaponBone.get());
  // The weapon's attack record has to name the hero as inflictor, since testWeapon leaves that
  // open.
  EXPECT_EQ(hero.combat->currentWeapon->damageObject.inflictor, ObjectRef(hero.root));
}

TEST_F(WeaponTest, ASwingPlaysTheWeaponsAttackAndEndsAfterItsDuration) {
  hero.combat->equipWeapon(testWeapon(DEGENERATETYPE::DEGENERATEONUSE, 2));
  const uint64_t mark = Records::count();
  InputManager::CombatInputEvent(INPUTACTION::PUNCH);
  EXPECT_THAT(triggersSince(mark), ElementsAre("UseWeapon"));
  EXPECT_EQ(hero.state(), UNITSTATE::USEWEAPON);
  // The button was PUNCH, but the attack is remembered as a weapon attack.
  EXPECT_EQ(hero.combat->lastAttackInput, INPUTACTION::WEAPONATTACK);
  EXPECT_EQ(hero.combat->lastAttack->animTrigger, "UseWeapon");
  // 0.38 s and then 0.42 s in total lie on either side of the 0.4 s duration.
  seconds(0.38);
  EXPECT_EQ(hero.state(), UNITSTATE::USEWEAPON);
  seconds(0.04);
  EXPECT_EQ(hero.state(), UNITSTATE::IDLE);
}

TEST_F(WeaponTest, AWeaponWornOnUseGoesAfterTheSwingThatUsesItUp) {
  hero.combat->equipWeapon(testWeapon(DEGENERATETYPE::DEGENERATEONUSE, 1));
  Object* inHand = hand();
  // Taken now because the hand object no longer exists when the remains are compared with it.
  const Vec3 handAt = inHand->transform().position();
  InputManager::CombatInputEvent(INPUTACTION::PUNCH);
  // The use is counted when the swing starts, yet the weapon stays in hand until the swing ends.
  EXPECT_EQ(hero.combat->currentWeapon->timesToUse, 0);
  seconds(0.38);
  EXPECT_TRUE(hero.combat->currentWeapon.has_value());
  seconds(0.04);
  EXPECT_FALSE(hero.combat->currentWeapon.has_value());
  // The hand object's removal takes effect in the following frame, so the search has to wait for
  // it.
  frames(1);
  EXPECT_EQ(world.findObject("HandObject (copy)"), nullptr);
  Object* remains = world.findObject("Remains (copy)");
  ASSERT_NE(remains, nullptr);
  EXPECT_NEAR(distance(remains->transform().position(), handAt), 0, 1e-3f);
}

TEST_F(WeaponTest, AWeaponWornOnHitCountsOnlyHitsAndGoesAfterItsLastSwing) {
  // The count runs 3, 3, 3 over two misses, then 2 and 1 over two hits. At 1 the break sound is
  // set, and the next swing is the last.
  hero.combat->equipWeapon(testWeapon(DEGENERATETYPE::DEGENERATEONHIT, 3));
  swing(false);
  swing(false);
  EXPECT_EQ(hero.combat->currentWeapon->timesToUse, 3);
  swing(true);
  EXPECT_EQ(hero.combat->currentWeapon->timesToUse, 2);
  swing(true);
  EXPECT_EQ(hero.combat->currentWeapon->timesToUse, 1);
  EXPECT_EQ(hero.combat->currentWeapon->damageObject.hitSFX, "WeaponBreak");
  swing(false);  // started with its last use: removed even though it missed
  EXPECT_FALSE(hero.combat->currentWeapon.has_value());
  frames(1);
  EXPECT_NE(world.findObject("Remains (copy)"), nullptr);
}

TEST_F(WeaponTest, WithAWeaponInHandPunchAlwaysSwingsIt) {
  hero.combat->equipWeapon(testWeapon(DEGENERATETYPE::DEGENERATEONUSE, 5));
  // An enemy lying in front of the hero would otherwise offer a ground punch, so this shows that
  // the weapon comes first.
  makeEnemy({1.0f, 0, 0}, UNITSTATE::KNOCKDOWNGROUNDED);
  const uint64_t mark = Records::count();
  InputManager::CombatInputEvent(INPUTACTION::PUNCH);
  EXPECT_THAT(triggersSince(mark), ElementsAre("UseWeapon"));
}

class WeaponPickupTest : public WeaponTest {
 protected:
  WeaponPickupTest() {
    pickupObject = world.createObject("Bat");
    pickupObject->transform().setPosition({3, 0, 0});
    pickup = pickupObject->addComponent<WeaponPickup>();
    pickup->weapon = testWeapon(DEGENERATETYPE::DEGENERATEONUSE, 3);
    // Held where it is put, so distances to the pickup are exact.
    hero.body->isKinematic = true;
    frames(1);
  }

  void moveHeroTo(float x) {
    // The frame gives the pickup a chance to measure the new distance before the test looks.
    hero.root->transform().setPosition({x, 0, 0});
    frames(1);
  }

  Object* pickupObject = nullptr;
  WeaponPickup* pickup = nullptr;
};

TEST_F(WeaponPickupTest, ThePickupAnnouncesItselfInReachAndWithdrawsOutOfIt) {
  // The hero starts 3 units away, so the pickup already knows the player but hasn't announced
  // itself.
  EXPECT_THAT(pickup->Players, ElementsAre(ObjectRef(hero.root)));
  EXPECT_FALSE(hero.combat->itemInRange);
  // At 2.5 the hero is 0.5 from the pickup at x = 3. Both sides are updated together: the hero's
  // itemInRange and the pickup's playerinRange.
  moveHeroTo(2.5f);
  EXPECT_EQ(hero.combat->itemInRange, ObjectRef(pickupObject));
  EXPECT_EQ(pickup->playerinRange, ObjectRef(hero.root));
  moveHeroTo(2.0f);  // exactly at pickUpRange: nothing changes
  EXPECT_EQ(hero.combat->itemInRange, ObjectRef(pickupObject));
  // 1.5 units away is beyond the range of 1, and both references are cleared. Entering and leaving
  // are strict comparisons, so a hero standing right on the edge keeps the state he had.
  moveHeroTo(1.5f);
  EXPECT_FALSE(hero.combat->itemInRange);
  EXPECT_FALSE(pickup->playerinRange);
}

TEST_F(WeaponPickupTest, PunchInReachPicksItUpBeforeAnythingElse) {
  moveHeroTo(2.5f);
  makeEnemy({3.2f, 0, 0}, UNITSTATE::KNOCKDOWNGROUNDED);  // a ground punch would be possible
  const uint64_t mark = Records::count();
  InputManager::CombatInputEvent(INPUTACTION::PUNCH);
  EXPECT_THAT(triggersSince(mark), ElementsAre("Pickup"));
  EXPECT_EQ(hero.state(), UNITSTATE::PICKUPITEM);
  EXPECT_EQ(hero.combat->fixedVelocity, Vec3::zero());

  // 0.18 s is just before the grab at 0.2 s and the further 0.04 s just after it, so the weapon
  // must change hands between the two checks.
  seconds(0.18);
  EXPECT_FALSE(hero.combat->currentWeapon.has_value());
  seconds(0.04);  // the grab at 0.2 s
  ASSERT_TRUE(hero.combat->currentWeapon.has_value());
  EXPECT_EQ(hero.combat->currentWeapon->timesToUse, 3);
  EXPECT_NE(hand(), nullptr);
  frames(1);
  EXPECT_EQ(world.findObject("Bat"), nullptr);  // the pickup is gone
  seconds(0.1);                                 // Ready at 0.3 s
  EXPECT_EQ(hero.state(), UNITSTATE::IDLE);

  // A fresh mark keeps the earlier Pickup trigger out of the list, which shows that the same
  // button now swings the weapon.
  const uint64_t swingMark = Records::count();
  InputManager::CombatInputEvent(INPUTACTION::PUNCH);
  EXPECT_THAT(triggersSince(swingMark), ElementsAre("UseWeapon"));
}

TEST_F(WeaponPickupTest, APickupGivenToAnObjectWithoutCombatIsStillUsedUp) {
  Object* bystander = world.createObject("Bystander");
  // The receiver has no combat component to equip, but the pickup is removed all the same and the
  // hero doesn't get the weapon.
  pickup->OnPickup(bystander);
  frames(1);
  EXPECT_EQ(world.findObject("Bat"), nullptr);
  EXPECT_FALSE(hero.combat->currentWeapon.has_value());
}

}  // namespace
}  // namespace rs::test
