/*
 * Exercises the animator that sits on a fighter's model and acts for the fighter's root: it pushes
 * the body, spawns effects and projectiles, passes hit and ready events on, blinks a fighter out
 * and shakes the camera. Tests call its methods directly or send a message by name, then look at
 * the world, the body or the log. Spawned things come from small templates that SetUp writes to
 * scratch assets before it builds the world anew. The projectile tests reuse that setup and add a
 * weapon bone, with or without a spawn marker.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/player_combat.h"
#include "combat/projectile.h"
#include "combat/projectile_spawn_pos.h"
#include "combat/unit_state.h"
#include "match/cam_shake.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

class UnitAnimatorTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    assets.write("templates/test/Spark.json", R"({"name": "Spark"})");
    // Speed 0 keeps the arrow where it was released, so its position can be compared directly. The
    // place (9, 8, 7) is unlike any release point here, so it shows when the template's own
    // position was kept.
    assets.write("templates/test/Arrow.json", R"({
      "name": "Arrow", "position": [9, 8, 7],
      "components": [{"type": "Projectile", "speed": 0,
                      "damage": {"damage": 7, "animTrigger": "Arrow"}}]})");
    // The world is rebuilt on the scratch root so that the template names used by the tests
    // resolve to the files just written.
    makeWorld({assets.root()});
  }

  // Instances carry the template's name plus the copy suffix, so a search for the bare name would
  // miss them.
  Object* spawned(const std::string& name) {
    return world.findObject(name + std::string(World::kCopySuffix));
  }

  ScratchAssets assets;
};

TEST_F(UnitAnimatorTest, KnowsItsSideFromTheRootsTagWhenCreated) {
  EXPECT_TRUE(animatorOf(makeBareFighter("Player"))->isplayer);
  UnitAnimator* enemy = animatorOf(makeBareFighter("Enemy"));
  EXPECT_FALSE(enemy->isplayer);
  EXPECT_EQ(enemy->currentDirection, DIRECTION::Right);
}

TEST_F(UnitAnimatorTest, APushEasesOutOverSevenStepWritesAlongTheFacing) {
  Object* f = makeBareFighter("Player");
  auto* body = f->getComponent<RigidBody>();
  // Gravity would add a vertical speed of its own and spoil the check that y stays 0.
  body->useGravity = false;
  frames(1, 0.02);
  UnitAnimator* a = animatorOf(f);
  a->currentDirection = DIRECTION::Right;
  // A negative force while facing Right pushes towards positive x, hence the positive speeds
  // expected below.
  a->AddForce(-1.5f);
  // Zeroing the body before every frame makes each write stand out, and is also the vertical
  // speed the push eases towards.
  std::vector<float> writes;
  for (int i = 0; i < 40; ++i) {
    body->setVelocity({0, 0, 0});
    frames(1, 0.02);
    const Vec3 v = body->velocity();
    // The body was zeroed before the frame, so a non-zero x can only be a write made during it.
    if (v.x != 0) writes.push_back(v.x);
    EXPECT_FLOAT_EQ(v.y, 0);
    EXPECT_FLOAT_EQ(v.z, 0);
  }
  // The ease parameter grows by 0.16 per write: 0, 0.16 and so on up to 0.96 make seven writes,
  // and the next value, 1.12, is past the end.
  ASSERT_EQ(writes.size(), 7u);
  for (int k = 0; k < 7; ++k) {
    const float t = 0.16f * k;
    // Write 0 is the full 1.5, write 3 (t = 0.48) about 0.47 and write 6 (t = 0.96) about 0.003,
    // still not zero and so still counted.
    EXPECT_NEAR(writes[k], 1.5f * (1 - std::sin(t * kPi / 2)), 1e-4) << "write " << k;
  }
}

TEST_F(UnitAnimatorTest, EffectsAppearAboveTheModelAtTheirHeights) {
  Object* f = makeBareFighter("Player", {1, 0, 2});
  f->getComponent<RigidBody>()->useGravity = false;
  UnitAnimator* a = animatorOf(f);
  // Pairs each show method with the field that names its template, so one loop covers all four
  // effects. The fighter stands at y = 0, which makes the height above it equal to the world y.
  struct Case {
    void (UnitAnimator::*show)();
    std::string UnitAnimator::*field;
    float height;
  };
  for (Case c : {Case{&UnitAnimator::ShowHitEffect, &UnitAnimator::HitEffect, 1.6f},
                 Case{&UnitAnimator::ShowDefendEffect, &UnitAnimator::DefendEffect, 1.3f},
                 Case{&UnitAnimator::ShowDustEffectLand, &UnitAnimator::DustEffectLand, 0.13f},
                 Case{&UnitAnimator::ShowDustEffectJump, &UnitAnimator::DustEffectJump, 0.13f}}) {
    a->*c.field = "test/Spark";
    (a->*c.show)();
    Object* spark = spawned("Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_NEAR(spark->transform().position().y, c.height, 1e-5);
    EXPECT_FLOAT_EQ(spark->transform().position().x, 1);
    // Every case spawns an object of the same name, so the old one must be gone before the next
    // search or it could be found instead.
    world.destroy(spark);
    frames(1);
  }
}

TEST_F(UnitAnimatorTest, AnUnsetEffectIsLoggedAndSkipped) {
  UnitAnimator* a = animatorOf(makeBareFighter("Player"));
  LogCapture log;
  a->ShowHitEffect();
  EXPECT_TRUE(log.containsSubstring("an effect template field is not set"));
}

TEST_F(UnitAnimatorTest, AHitFrameWithoutACombatComponentIsLoggedWithTheRootsName) {
  UnitAnimator* a = animatorOf(makeBareFighter("Player"));
  LogCapture log;
  a->Check4Hit();
  a->Ready();  // nothing to forward to: silently ignored
  EXPECT_TRUE(log.contains("Check4Hit: no PlayerCombat component found on Hero"));
  // One line in total shows that Ready added nothing to the log.
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(UnitAnimatorTest, TheEndOfAnActionReachesTheOpponentsBody) {
  Object* o = makeBareFighter("Enemy");
  auto* body = o->addComponent<EnemyActions>();
  body->enemyState = UNITSTATE::ATTACK;
  animatorOf(o)->Ready();
  EXPECT_EQ(body->enemyState, UNITSTATE::IDLE);
  // "Ready" as a message from the state machine reaches the same operation.
  body->enemyState = UNITSTATE::ATTACK;
  // The message goes to the model object, where the animator sits, and not to the root that holds
  // the EnemyActions.
  o->transform().find("Model")->send("Ready");
  EXPECT_EQ(body->enemyState, UNITSTATE::IDLE);
}

TEST_F(UnitAnimatorTest, BlinkAndRemoveWithoutRenderersRemovesTheRootAfterTheDelay) {
  Object* f = makeBareFighter("Enemy");
  // An ObjectRef turns false once its object is gone, so it can still be asked after the removal,
  // unlike the raw pointer.
  ObjectRef root = f;
  animatorOf(f)->FlickerRoutine(0.5f);
  // The two waits bracket the 0.5 s delay: still there at about 0.45 s, gone at about 0.55 s.
  frames(static_cast<int>(0.45 / kDisplayFrame));
  EXPECT_TRUE(root);
  frames(static_cast<int>(0.1 / kDisplayFrame));
  EXPECT_FALSE(root);
}

TEST_F(UnitAnimatorTest, BlinkingTogglesEveryRendererThenRemovesTheFighterAfterAboutTwoSeconds) {
  Object* f = makeBareFighter("Enemy");
  ObjectRef root = f;
  // The renderer sits on a child of the model and is in place before the blinking starts.
  auto* mesh =
      world.createObject("Body", f->transform().find("Model"))->addComponent<MeshRenderer>();
  animatorOf(f)->FlickerRoutine(0);
  int hiddenFrames = 0, shownFrames = 0;
  for (int i = 0; i < static_cast<int>(1.9 / kDisplayFrame); ++i) {
    frames(1);
    // Checked before the renderer is read, because the mesh goes away together with the root.
    ASSERT_TRUE(root);
    (mesh->enabled() ? shownFrames : hiddenFrames)++;
  }
  // Asking for more than 20 frames of each kind rules out a fighter that is merely hidden, or one
  // that flickers only briefly.
  EXPECT_GT(hiddenFrames, 20);
  EXPECT_GT(shownFrames, 20);
  frames(static_cast<int>(0.2 / kDisplayFrame));
  EXPECT_FALSE(root);
}

TEST_F(UnitAnimatorTest, AShakeEventReachesTheMainCamerasShake) {
  Object* cam = makeRigCamera();
  auto* shake = cam->addComponent<CamShake>();
  // Both keys hold the value 1, so the curve is flat and the offset is the intensity itself, 1 * 2
  // = 2, whatever the time.
  shake->camShakeX.keys = {{0, 1}, {1, 1}};
  frames(1);
  animatorOf(makeBareFighter("Player"))->CamShake(2);
  EXPECT_FLOAT_EQ(cam->transform().localPosition().x, 2);
}

class ProjectileReleaseTest : public UnitAnimatorTest {
 protected:
  // A player fighter with combat, a weapon bone on its model and, if asked, a spawn marker.
  PlayerCombat* thrower(bool withMarker) {
    Object* f = makeBareFighter("Player", {0, 0, 0});
    f->addComponent<UnitState>();
    auto* combat = f->addComponent<PlayerCombat>();
    Object* bone = world.createObject("Hand_R", f->transform().find("Model"));
    // With the fighter at the origin, the bone is at (0.4, 1.2, 0). The marker adds 0.2 in x, so a
    // throw starts at x = 0.6 with a marker and at 0.4 without.
    bone->transform().setLocalPosition({0.4f, 1.2f, 0});
    if (withMarker) {
      Object* marker = world.createObject("Muzzle", bone);
      marker->transform().setLocalPosition({0.2f, 0, 0});
      marker->addComponent<ProjectileSpawnPos>();
    }
    combat->weaponBone = bone;
    frames(1);
    return combat;
  }
};

TEST_F(ProjectileReleaseTest, AnUnarmedThrowKeepsThePayloadAndStartsAtTheMarker) {
  PlayerCombat* combat = thrower(true);
  UnitAnimator* a = animatorOf(&combat->object());
  a->currentDirection = DIRECTION::Left;
  a->SpawnProjectile("test/Arrow");
  Object* arrow = spawned("Arrow");
  ASSERT_NE(arrow, nullptr);
  auto* p = arrow->getComponent<Projectile>();
  EXPECT_EQ(p->direction, DIRECTION::Left);
  // No weapon is equipped, so the damage of 7 written in the template must survive the release.
  EXPECT_EQ(p->damage.damage, 7);
  EXPECT_NEAR(arrow->transform().position().x, 0.6f, 1e-5);
  EXPECT_NEAR(arrow->transform().position().y, 1.2f, 1e-5);
}

TEST_F(ProjectileReleaseTest, WithoutAMarkerTheBoneIsTheStart) {
  PlayerCombat* combat = thrower(false);
  animatorOf(&combat->object())->SpawnProjectile("test/Arrow");
  Object* arrow = spawned("Arrow");
  ASSERT_NE(arrow, nullptr);
  EXPECT_NEAR(arrow->transform().position().x, 0.4f, 1e-5);
}

TEST_F(ProjectileReleaseTest, AnOpponentsThrowKeepsTheTemplatesPlace) {
  // This fighter has no PlayerCombat and so no weapon bone to start from, which leaves the arrow
  // at the template's own position.
  animatorOf(makeBareFighter("Enemy"))->SpawnProjectile("test/Arrow");
  Object* arrow = spawned("Arrow");
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->transform().position(), (Vec3{9, 8, 7}));
}

TEST_F(ProjectileReleaseTest, AnUnknownTemplateIsLoggedByName) {
  LogCapture log;
  animatorOf(makeBareFighter("Enemy"))->SpawnProjectile("test/NoSuchThing");
  EXPECT_TRUE(log.containsSubstring("test/NoSuchThing"));
}

}  // namespace
}  // namespace rs::test
