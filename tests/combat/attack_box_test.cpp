// The hit test: where the attack box stands, what it can reach and what it reports.
#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

// Runs punches one hit frame at a time and looks at who was hit. The fixture makes one fighter;
// punchAt sets its facing, starts the first punch of the combo and calls CheckForHit directly, so
// no frames need to pass. Targets carry a HitRecorder that collects each delivered record, and the
// counts add up over several punches at the same target. Facing Left means towards world +x.
class AttackBoxTest : public FighterTest {
 protected:
  AttackBoxTest() {
    hero = makeFighter();
    frames(3);
  }

  // Starts a punch facing `facing` and runs its hit frame.
  void punchAt(DIRECTION facing) {
    face(hero, facing);
    hero.combat->doAttack(hero.combat->PunchCombo[0], UNITSTATE::PUNCH, INPUTACTION::PUNCH);
    hero.combat->CheckForHit();
  }

  static size_t hitsOn(Object* o) { return o->getComponent<HitRecorder>()->hits.size(); }

  Fighter hero;
};

TEST_F(AttackBoxTest, TheBoxReachesAlongTheFacingAtTheAttacksStart) {
  Object* left = makeTarget({0.8f, 1.0f, 0});
  Object* right = makeTarget({-0.8f, 1.0f, 0});
  punchAt(DIRECTION::Left);
  EXPECT_EQ(hitsOn(left), 1u);
  EXPECT_EQ(hitsOn(right), 0u);

  // Turning after the start does not move the box of the running attack.
  hero.combat->currentDirection = DIRECTION::Right;
  // Still hits the target at +0.8, since the start of the attack has fixed the direction; only a
  // new attack takes up the new one.
  hero.combat->CheckForHit();
  EXPECT_EQ(hitsOn(left), 2u);
  EXPECT_EQ(hitsOn(right), 0u);

  punchAt(DIRECTION::Right);
  EXPECT_EQ(hitsOn(right), 1u);
}

TEST_F(AttackBoxTest, OnlyOpponentAndDestroyableLayersAreReached) {
  struct Case {
    const char* layer;
    size_t expectedHits;
  };
  for (Case c : {Case{"Enemy", 1}, Case{"DestroyableObject", 1}, Case{"Player", 0},
                 Case{"Default", 0}, Case{"Environment", 0}}) {
    Object* t = makeTarget({0.8f, 1.0f, 0}, "", c.layer);
    punchAt(DIRECTION::Left);
    EXPECT_EQ(hitsOn(t), c.expectedHits) << c.layer;
    // Removed, with a frame for it to take effect, so that the next layer is tried in an empty
    // box.
    world.destroy(t);
    frames(1);
  }
}

TEST_F(AttackBoxTest, TheRecordDeliveredNamesTheAttacker) {
  Object* t = makeTarget({0.8f, 1.0f, 0});
  punchAt(DIRECTION::Left);
  ASSERT_EQ(hitsOn(t), 1u);
  const DamageObject& got = t->getComponent<HitRecorder>()->hits[0];
  EXPECT_EQ(got.animTrigger, "Punch1");
  EXPECT_EQ(got.inflictor, ObjectRef(hero.root));
}

TEST_F(AttackBoxTest, TargetHitFollowsTheBoxButIgnoresCollidersWithoutReceivers) {
  Object* t = makeTarget({0.8f, 1.0f, 0});
  punchAt(DIRECTION::Left);
  EXPECT_TRUE(hero.combat->targetHit);

  // Only a collider that takes no hits: the previous result stands.
  world.destroy(t);
  frames(1);
  // On a layer that can be reached and in the same place as the target was, but without a
  // receiver.
  Object* post = world.createObject("Post");
  post->setLayer("Enemy");
  post->transform().setPosition({0.8f, 1.0f, 0});
  post->addComponent<BoxCollider>()->size = Vec3{0.6f, 0.6f, 0.6f};
  punchAt(DIRECTION::Left);
  EXPECT_TRUE(hero.combat->targetHit);

  // Nothing at all in the box.
  punchAt(DIRECTION::Right);
  EXPECT_FALSE(hero.combat->targetHit);
  // The post is in the box again and the result stays false: such a collider leaves targetHit as
  // it was, whether true or false.
  punchAt(DIRECTION::Left);
  EXPECT_FALSE(hero.combat->targetHit);
}

TEST_F(AttackBoxTest, EachColliderCountsSoTwoCollidersMeanTwoHits) {
  Object* t = makeTarget({0.8f, 1.0f, 0});
  t->addComponent<BoxCollider>()->size = Vec3{0.4f, 0.4f, 0.4f};
  punchAt(DIRECTION::Left);
  EXPECT_EQ(hitsOn(t), 2u);
}

TEST_F(AttackBoxTest, TheReceiverMustBeOnTheTouchedCollidersOwnObject) {
  Object* body = world.createObject("Body");
  body->transform().setPosition({0.8f, 1.0f, 0});
  body->addComponent<HitRecorder>();
  // The collider and layer are on the child, the receiver on its parent; the hit test does not
  // search upwards.
  Object* limb = world.createObject("Limb", body);
  limb->setLayer("Enemy");
  limb->addComponent<BoxCollider>()->size = Vec3{0.6f, 0.6f, 0.6f};
  punchAt(DIRECTION::Left);
  EXPECT_EQ(hitsOn(body), 0u);
}

TEST_F(AttackBoxTest, HitZRangeIsTheBoxDepth) {
  Object* deep = makeTarget({0.8f, 1.0f, 1.4f});
  punchAt(DIRECTION::Left);
  EXPECT_EQ(hitsOn(deep), 0u);
  // A depth of 3 reaches 1.5 to either side, past the target's centre at z 1.4.
  hero.combat->hitZRange = 3.0f;
  punchAt(DIRECTION::Left);
  EXPECT_EQ(hitsOn(deep), 1u);
}

TEST_F(AttackBoxTest, BeforeAnyHorizontalInputTheBoxHasNoOffset) {
  // A long offset separates the two cases: without a facing the box stays at x 0 and touches the
  // target, with Left it moves to 1.5 and misses, so the count stays at 1.
  hero.combat->PunchCombo[0].collDistance = 1.5f;
  Object* beside = makeTarget({0, 1.0f, 0.7f});
  punchAt(static_cast<DIRECTION>(0));
  EXPECT_EQ(hitsOn(beside), 1u);
  punchAt(DIRECTION::Left);
  EXPECT_EQ(hitsOn(beside), 1u);
}

TEST_F(AttackBoxTest, FacingNeedsTheOtherStrictlyOnTheFrontSide) {
  struct Case {
    DIRECTION facing;
    float otherX;
    bool faced;
  };
  Object* other = world.createObject("Other");
  for (Case c :
       {Case{DIRECTION::Left, 1, true}, Case{DIRECTION::Left, -1, false},
        Case{DIRECTION::Right, -1, true}, Case{DIRECTION::Right, 1, false},
        Case{DIRECTION::Left, 0, false}, Case{DIRECTION::Right, 0, false},
        Case{static_cast<DIRECTION>(0), 1, false}, Case{static_cast<DIRECTION>(0), -1, false}}) {
    // The other stands 3 m away in depth, which plays no part: only the side in x counts, and x 0
    // is on neither side.
    other->transform().setPosition({c.otherX, 0, 3});
    hero.combat->currentDirection = c.facing;
    EXPECT_EQ(hero.combat->isFacingTarget(other), c.faced)
        << enumName(c.facing) << " other at x " << c.otherX;
  }
  EXPECT_FALSE(hero.combat->isFacingTarget(ObjectRef()));
}

}  // namespace
}  // namespace rs::test
