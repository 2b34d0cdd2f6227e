/*
 * Drives PhysicsWorld through its public calls and checks what comes back: poses and velocities,
 * overlap and ray queries, contact pairs, bounds and repeatability. Every test builds its own
 * world, so nothing carries over between them. The usual path is to add a body, attach colliders
 * at a pose, write a velocity, pose or setting, step by kStep and read the result. Queries see new
 * colliders and changed settings without a step, while motion and contacts need one. Where several
 * ids come back, the tests rely on creation order.
 */
#include <cstring>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/physics/physics_test_scene.h"

namespace rs::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// ---------------------------------------------------------------------------------------------
// Resting, probing the ground

TEST(PhysicsWorldGround, DroppedCapsuleRestsOnBoxFloorAndTheGroundProbeFindsIt) {
  TestScene scene;
  scene.addFloor();
  const Fighter fighter = scene.addFighter({1, 2, -1});
  const ColliderSettings capsule = fighterCapsule(kPlayer);
  const float r = capsule.shape.radius;
  // Sweeps a capsule from the fighter's middle down to r - 0.1 above the feet. With r = 0.3 the
  // lower sphere sits at 0.2 and reaches 0.1 m below the soles, so a fighter resting slightly off
  // the floor still counts as grounded. The mask leaves out the fighter's own layer, or the probe
  // would find its capsule.
  auto groundProbe = [&] {
    const Vec3 feet = scene.world.bodyPose(fighter.body).position;
    return scene.world.checkCapsule(Vec3{feet.x, feet.y + capsule.shape.centre.y, feet.z},
                                    Vec3{feet.x, feet.y + r - 0.1f, feet.z}, r,
                                    layerBit(kEnvironment));
  };
  EXPECT_FALSE(groundProbe()) << "two metres up is not grounded";

  // 150 steps of 0.02 s give 3 s, time to fall two metres and settle before the pose is read.
  scene.steps(150);

  const Pose rest = scene.world.bodyPose(fighter.body);
  EXPECT_NEAR(rest.position.y, 0.0f, 0.02f);
  EXPECT_NEAR(rest.position.x, 1.0f, 1e-3f);
  EXPECT_NEAR(rest.position.z, -1.0f, 1e-3f);
  EXPECT_NEAR(scene.world.velocity(fighter.body).y, 0.0f, 0.05f);
  // Locked rotation: still exactly upright.
  EXPECT_EQ(rest.rotation.w, 1.0f);
  EXPECT_TRUE(groundProbe());
  // The lower sphere is centred at y = 0.5 with radius 0.3, so it ends 0.2 m above the floor.
  EXPECT_FALSE(
      scene.world.checkCapsule(Vec3{1, 1, -1}, Vec3{1, 0.5f, -1}, r, layerBit(kEnvironment)))
      << "a capsule that stops above the floor touches nothing";
}

// ---------------------------------------------------------------------------------------------
// Velocity hand-off

struct VelocityCase {
  // Becomes the suffix of the test name, so it must be unique within the suite and use letters,
  // digits or underscores.
  const char* name;
  bool useGravity;
  // Velocity in metres per second, handed to setVelocity just before the single step.
  Vec3 written;
};

class PhysicsWorldVelocity : public ::testing::TestWithParam<VelocityCase> {};

// Pins the order inside a step: gravity is added to the velocity first, then the body moves by the
// new velocity. Moving before adding gravity would leave y off by gravity * kStep * kStep, far
// more than the 1e-5 tolerance at ordinary gravity. There is no floor, so no contact can alter the
// result.
TEST_P(PhysicsWorldVelocity, WrittenVelocityIsTheVelocityTheBodyMovesWith) {
  const VelocityCase& c = GetParam();
  TestScene scene;
  BodySettings settings = fighterBody();
  settings.useGravity = c.useGravity;
  const BodyId body = scene.world.addBody(settings, at(0, 10, 0));
  scene.world.addCollider(fighterCapsule(kPlayer), body, at(0, 10, 0));

  scene.world.setVelocity(body, c.written);
  scene.world.step(kStep);

  // Read from the world, so the expectation follows whatever gravity the default settings hold.
  const float gy = c.useGravity ? scene.world.gravity().y * kStep : 0.0f;
  const Vec3 v = scene.world.velocity(body);
  EXPECT_FLOAT_EQ(v.x, c.written.x);
  EXPECT_FLOAT_EQ(v.y, c.written.y + gy);
  EXPECT_FLOAT_EQ(v.z, c.written.z);
  const Vec3 p = scene.world.bodyPose(body).position;
  EXPECT_NEAR(p.x, c.written.x * kStep, 1e-5f);
  EXPECT_NEAR(p.y, 10 + (c.written.y + gy) * kStep, 1e-5f);
  EXPECT_NEAR(p.z, c.written.z * kStep, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsWorldVelocity,
                         ::testing::Values(VelocityCase{"WalkNoGravity", false, {-3, 0, 0}},
                                           VelocityCase{"DepthNoGravity", false, {0, 0, -1.5f}},
                                           VelocityCase{"JumpNoGravity", false, {0, 5, 0}},
                                           VelocityCase{"WalkWithGravity", true, {-3, 0, 0}},
                                           VelocityCase{"KnockbackWithGravity", true, {4, 5, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsWorldVelocityOnGround, WalkingOnTheFloorKeepsTheWrittenSpeed) {
  TestScene scene;
  scene.addFloor();
  const Fighter fighter = scene.addFighter({0, 0, 0});
  // Lets the contact with the floor settle, so that the distance measured below is walking alone.
  scene.steps(20);
  const float startX = scene.world.bodyPose(fighter.body).position.x;
  for (int i = 0; i < 50; ++i) {
    const Vec3 v = scene.world.velocity(fighter.body);
    // Keeps the vertical speed and adds one step of gravity by hand, on top of what the world
    // applies to this body. The floor has to cancel both without slowing the walk or letting the
    // feet sink.
    scene.world.setVelocity(fighter.body, Vec3{-3, v.y + scene.world.gravity().y * kStep, 0});
    scene.world.step(kStep);
  }
  // Zero friction by default: one second at 3 m/s is 3 m.
  EXPECT_NEAR(scene.world.bodyPose(fighter.body).position.x - startX, -3.0f, 0.01f);
  EXPECT_NEAR(scene.world.bodyPose(fighter.body).position.y, 0.0f, 0.02f);
}

// At 1 m/s, ten steps would carry a dynamic body 0.2 m. The comparisons are exact because a
// kinematic pose must not be integrated at all, not even by a rounding error.
TEST(PhysicsWorldKinematic, KinematicBodyIgnoresVelocityAndGravity) {
  TestScene scene;
  BodySettings settings;
  settings.isKinematic = true;
  const BodyId body = scene.world.addBody(settings, at(0, 3, 0));
  scene.world.addCollider(sphereShape(0.5f, kDefault), body, at(0, 3, 0));
  scene.world.setVelocity(body, Vec3{1, 0, 0});
  scene.steps(10);
  const Vec3 p = scene.world.bodyPose(body).position;
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_EQ(p.y, 3.0f);
}

// ---------------------------------------------------------------------------------------------
// Overlaps and their order

struct LayeredScene : TestScene {
  // Created in this order, so ids rise through the list.
  ColliderId floor = addFloor();
  // Members are initialised in declaration order, after the base class has built the world.
  // Reordering these fields changes the ids and breaks the ElementsAre expectations that use them.
  Fighter enemyA = addFighter({1, 0, 0}, kEnemy);
  Fighter player = addFighter({0, 0, 0}, kPlayer);
  ColliderId crate = addStatic(boxShape({0.3f, 0.3f, 0.3f}, kDestroyable), {0.5f, 0.3f, 0.4f});
  Fighter enemyB = addFighter({-1, 0, 0}, kEnemy);
  // Built in a lambda called on the spot, because isTrigger has to be set before the collider is
  // added.
  ColliderId enemyTrigger = [this] {
    ColliderSettings s = sphereShape(0.4f, kEnemy);
    s.isTrigger = true;
    return addStatic(s, {0, 1, 0.5f});
  }();
};

TEST(PhysicsWorldOverlap, BoxSeesExactlyTheMaskedLayersInCreationOrder) {
  LayeredScene scene;
  const Vec3 centre{0, 1, 0};
  const Vec3 half{2, 1, 1};
  const Quat none = identity();
  const LayerMask hits = layerBit(kEnemy) | layerBit(kDestroyable);

  // Without a QueryTriggers argument the trigger is included; the next check shows that Ignore
  // drops it and keeps the rest in order.
  EXPECT_THAT(
      scene.world.overlapBox(centre, half, none, hits),
      ElementsAre(scene.enemyA.capsule, scene.crate, scene.enemyB.capsule, scene.enemyTrigger));
  EXPECT_THAT(scene.world.overlapBox(centre, half, none, hits, QueryTriggers::Ignore),
              ElementsAre(scene.enemyA.capsule, scene.crate, scene.enemyB.capsule));
  EXPECT_THAT(scene.world.overlapBox(centre, half, none, layerBit(kPlayer)),
              ElementsAre(scene.player.capsule));
  EXPECT_THAT(scene.world.overlapBox(centre, half, none, 0), IsEmpty());
  // The box spans y = 0 to 2 and the floor's top is at y = 0, so faces that merely touch count as
  // an overlap.
  EXPECT_THAT(scene.world.overlapBox(centre, half, none, kAllLayers),
              ElementsAre(scene.floor, scene.enemyA.capsule, scene.player.capsule, scene.crate,
                          scene.enemyB.capsule, scene.enemyTrigger));
}

TEST(PhysicsWorldOverlap, AttackBoxInFrontReachesOnlyWhatItCovers) {
  // The enemy trigger is on the masked layer too, but its sphere ends at x = 0.4 while the first
  // box begins at x = 0.7. Moving the box to z = 2 makes it start at z = 1.7, well past enemyA's
  // capsule, which ends at z = 0.3.
  LayeredScene scene;
  const LayerMask enemies = layerBit(kEnemy);
  // A 0.6 m cube reaching 1 m along +x from the player at chest height.
  EXPECT_THAT(scene.world.overlapBox({1, 1, 0}, {0.3f, 0.3f, 0.3f}, identity(), enemies),
              ElementsAre(scene.enemyA.capsule));
  EXPECT_THAT(scene.world.overlapBox({-1, 1, 0}, {0.3f, 0.3f, 0.3f}, identity(), enemies),
              ElementsAre(scene.enemyB.capsule));
  EXPECT_THAT(scene.world.overlapBox({1, 1, 2}, {0.3f, 0.3f, 0.3f}, identity(), enemies),
              IsEmpty());
}

TEST(PhysicsWorldOverlap, RotatedBoxFollowsItsRotation) {
  TestScene scene;
  // A thin box along x, turned 90 degrees about y so that it lies along z.
  const ColliderId target = scene.addStatic(sphereShape(0.2f, kEnemy), {0, 0, 1.5f});
  // Sine and cosine of 45 degrees, half the turn, in the y and w parts. The target spans z = 1.3
  // to 1.7: unturned, the box reaches z = 0.1, and turned it reaches z = 2.
  const Quat quarterTurn{0, 0.70710678f, 0, 0.70710678f};
  EXPECT_THAT(scene.world.overlapBox({0, 0, 0}, {2, 0.1f, 0.1f}, identity(), kAllLayers),
              IsEmpty());
  EXPECT_THAT(scene.world.overlapBox({0, 0, 0}, {2, 0.1f, 0.1f}, quarterTurn, kAllLayers),
              ElementsAre(target));
}

// A radius of 10 covers the whole scene, so the mask alone decides the first two results. In the
// last one distance decides: the crate's nearest corner, (0.2, 0.6, 0.1), is about 0.46 m from the
// centre, outside the 0.35 m radius.
TEST(PhysicsWorldOverlap, SphereSeesExactlyTheMaskedLayersInCreationOrder) {
  LayeredScene scene;
  EXPECT_THAT(scene.world.overlapSphere({0, 1, 0}, 10, layerBit(kEnemy)),
              ElementsAre(scene.enemyA.capsule, scene.enemyB.capsule, scene.enemyTrigger));
  EXPECT_THAT(scene.world.overlapSphere({0, 1, 0}, 10, layerBit(kEnemy), QueryTriggers::Ignore),
              ElementsAre(scene.enemyA.capsule, scene.enemyB.capsule));
  // Radius 0.35 around the player's chest reaches the player only.
  EXPECT_THAT(scene.world.overlapSphere({0, 1, 0}, 0.35f, kAllLayers & ~layerBit(kEnemy)),
              ElementsAre(scene.player.capsule));
}

// Both boxes are added at the body's own pose and differ in their shape centre, which puts them at
// x = -1 and x = 1. Queries must return the collider that was struck, so that a hit can be told
// apart by body part.
TEST(PhysicsWorldOverlap, EachPartOfACompoundBodyIsItsOwnCollider) {
  TestScene scene;
  const BodyId body = scene.world.addBody(fighterBody(), at(0, 5, 0));
  const ColliderId left =
      scene.world.addCollider(boxShape({0.2f, 0.2f, 0.2f}, kEnemy, {-1, 0, 0}), body, at(0, 5, 0));
  const ColliderId right =
      scene.world.addCollider(boxShape({0.2f, 0.2f, 0.2f}, kEnemy, {1, 0, 0}), body, at(0, 5, 0));
  EXPECT_THAT(scene.world.overlapSphere({-1, 5, 0}, 0.3f, kAllLayers), ElementsAre(left));
  EXPECT_THAT(scene.world.overlapSphere({1, 5, 0}, 0.3f, kAllLayers), ElementsAre(right));
  EXPECT_THAT(scene.world.overlapSphere({0, 5, 0}, 2, kAllLayers), ElementsAre(left, right));
  const auto hit = scene.world.raycast({1, 10, 0}, {0, -1, 0}, 10, kAllLayers);
  // ASSERT rather than EXPECT, since the lines after it dereference the optional hit.
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, right);
}

// setColliderSettings takes a whole settings value, so s is kept, edited and passed again. The
// collider keeps its id while disabled and returns under the same one, with no step in between.
TEST(PhysicsWorldOverlap, DisabledColliderIsInvisible) {
  TestScene scene;
  ColliderSettings s = sphereShape(0.5f, kEnemy);
  const ColliderId id = scene.addStatic(s, {0, 0, 0});
  s.enabled = false;
  scene.world.setColliderSettings(id, s);
  EXPECT_THAT(scene.world.overlapSphere({0, 0, 0}, 1, kAllLayers), IsEmpty());
  s.enabled = true;
  scene.world.setColliderSettings(id, s);
  EXPECT_THAT(scene.world.overlapSphere({0, 0, 0}, 1, kAllLayers), ElementsAre(id));
}

// ---------------------------------------------------------------------------------------------
// Rays

TEST(PhysicsWorldRaycast, DownwardRayHitsTheFloorAtTheRightDistanceAndMissesPastTheEdge) {
  TestScene scene;
  const ColliderId floor = scene.addFloor(5);
  const LayerMask ground = layerBit(kEnvironment);

  // The ray starts 1.3 m above the floor's top and is 1.5 m long, so it reaches with 0.2 m to
  // spare. The 1.2 m ray further down stops 0.1 m short.
  const auto hit = scene.world.raycast({2, 1.3f, -3}, {0, -1, 0}, 1.5f, ground);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, floor);
  EXPECT_NEAR(hit->distance, 1.3f, 1e-4f);
  EXPECT_NEAR(hit->point.x, 2.0f, 1e-5f);
  EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hit->point.z, -3.0f, 1e-5f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);

  EXPECT_FALSE(scene.world.raycast({5.1f, 1.3f, 0}, {0, -1, 0}, 10, ground)) << "past the edge";
  EXPECT_FALSE(scene.world.raycast({2, 1.3f, 0}, {0, -1, 0}, 1.2f, ground)) << "too short";
  EXPECT_FALSE(scene.world.raycast({2, 1.3f, 0}, {0, -1, 0}, 10, layerBit(kPlayer)))
      << "masked out";
}

TEST(PhysicsWorldRaycast, NearestHitWinsAndOwnCapsuleIsSkippedByMask) {
  TestScene scene;
  scene.addFloor();
  const Fighter fighter = scene.addFighter({0, 0, 0}, kPlayer);
  // The shelf's top is at 0.5 + 0.05 = 0.55, so a ray from y = 2 meets it after 1.45 m. The floor
  // beneath is also in the mask, 2 m away, and must lose.
  const ColliderId shelf =
      scene.addStatic(boxShape({0.2f, 0.05f, 0.2f}, kEnvironment), {3, 0.5f, 0});
  const auto onShelf = scene.world.raycast({3, 2, 0}, {0, -1, 0}, 5, layerBit(kEnvironment));
  ASSERT_TRUE(onShelf);
  EXPECT_EQ(onShelf->collider, shelf);
  EXPECT_NEAR(onShelf->distance, 1.45f, 1e-4f);
  // From inside the fighter's own capsule, as the knockdown ground test does.
  const auto below = scene.world.raycast({0, 0.9f, 0}, {0, -1, 0}, 1.0f, layerBit(kEnvironment));
  ASSERT_TRUE(below);
  EXPECT_NE(below->collider, fighter.capsule);
  EXPECT_NEAR(below->distance, 0.9f, 1e-3f);
}

TEST(PhysicsWorldRaycast, ColliderAroundTheOriginIsNotHit) {
  TestScene scene;
  const ColliderId floor = scene.addFloor();
  scene.addStatic(sphereShape(0.5f, kEnemy), {0, 1, 0});
  scene.addStatic(boxShape({0.5f, 0.5f, 0.5f}, kEnemy), {3, 1, 0});
  // Each ray starts at the centre of a solid shape, the sphere at x = 0 and the box at x = 3. All
  // layers are in the mask, so the shape is passed over for containing the origin, not for its
  // layer.
  for (float x : {0.0f, 3.0f}) {
    const auto hit = scene.world.raycast({x, 1, 0}, {0, -1, 0}, 5, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, floor) << "from inside the shape at x = " << x;
  }
}

TEST(PhysicsWorldRaycast, DegenerateArgumentsMissInsteadOfFailing) {
  TestScene scene;
  scene.addFloor();
  // A zero direction cannot be normalised, and a length of zero or less covers no distance. All
  // three must come back as an empty hit, even with a floor below.
  EXPECT_FALSE(scene.world.raycast({0, 1, 0}, {0, 0, 0}, 10, kAllLayers));
  EXPECT_FALSE(scene.world.raycast({0, 1, 0}, {0, -1, 0}, 0, kAllLayers));
  EXPECT_FALSE(scene.world.raycast({0, 1, 0}, {0, -1, 0}, -3, kAllLayers));
}

// ---------------------------------------------------------------------------------------------
// Triggers

struct TriggerCase {
  const char* name;
  bool triggerHasBody;    // the trigger rides on a kinematic body
  bool visitorKinematic;  // else dynamic, moved by velocity
};

class PhysicsWorldTrigger : public ::testing::TestWithParam<TriggerCase> {};

// The visitor passes through the trigger, leaves, comes back and stays.
TEST_P(PhysicsWorldTrigger, EnterIsReportedOncePerEntryWithBothColliders) {
  const TriggerCase& c = GetParam();
  TestScene scene;
  // The zone ends at x = -0.5 and 0.5 and the ball's radius is 0.25, so they overlap while the
  // ball's centre is within 0.75 of zero. Moves of 0.1 are too short to jump across that.
  ColliderSettings zone = boxShape({0.5f, 0.5f, 0.5f}, kDefault);
  zone.isTrigger = true;
  ColliderId trigger;
  if (c.triggerHasBody) {
    BodySettings holder;
    holder.isKinematic = true;
    trigger = scene.world.addCollider(zone, scene.world.addBody(holder, at(0, 0, 0)), at(0, 0, 0));
  } else {
    trigger = scene.addStatic(zone, {0, 0, 0});
  }
  BodySettings visitorSettings;
  // With gravity on, a dynamic visitor would drop off the x axis and miss the zone.
  visitorSettings.useGravity = false;
  visitorSettings.isKinematic = c.visitorKinematic;
  const BodyId visitor = scene.world.addBody(visitorSettings, at(-3, 0, 0));
  const ColliderId ball =
      scene.world.addCollider(sphereShape(0.25f, kPlayer), visitor, at(-3, 0, 0));

  std::vector<ColliderId> entries;
  // Brings the visitor to x within one step. A dynamic body gets the velocity that closes the gap:
  // from -3 to -2.9 is 0.1 / 0.02 = 5 m/s. Measuring from its actual position stops rounding
  // errors from adding up.
  auto moveTo = [&](float x) {
    if (c.visitorKinematic) {
      scene.world.setBodyPose(visitor, at(x, 0, 0));
    } else {
      const float from = scene.world.bodyPose(visitor).position.x;
      scene.world.setVelocity(visitor, Vec3{(x - from) / kStep, 0, 0});
    }
    scene.world.step(kStep);
    // Holds just the pairs that started touching in the latest step, so it is read after each one.
    // A pair repeated while the ball stays inside would push the counts past 1 and 2.
    for (const ContactPair& pair : scene.world.contactsBegun()) {
      EXPECT_EQ(pair.a, trigger);
      EXPECT_EQ(pair.b, ball);
      entries.push_back(pair.b);
    }
  };
  for (float x = -3; x <= 3; x += 0.1f) moveTo(x);  // through and out
  EXPECT_EQ(entries.size(), 1u);
  for (float x = 3; x >= 0; x -= 0.1f) moveTo(x);  // back in
  for (int i = 0; i < 20; ++i) moveTo(0);          // and stay
  EXPECT_EQ(entries.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsWorldTrigger,
                         ::testing::Values(TriggerCase{"StaticTriggerDynamicVisitor", false, false},
                                           TriggerCase{"StaticTriggerKinematicVisitor", false,
                                                       true},
                                           TriggerCase{"BodyTriggerDynamicVisitor", true, false},
                                           TriggerCase{"BodyTriggerKinematicVisitor", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsWorldTriggerRules, StaticTriggerOverStaticFloorNeverReports) {
  TestScene scene;
  scene.addFloor();
  // The zone spans y = -1 to 1 and so overlaps the floor. Neither collider has a body, and that
  // alone must keep the pair out of the list.
  ColliderSettings killZone = boxShape({5, 1, 5}, kDefault);
  killZone.isTrigger = true;
  scene.addStatic(killZone, {0, 0, 0});
  scene.steps(3);
  EXPECT_THAT(scene.world.contactsBegun(), IsEmpty());
}

TEST(PhysicsWorldTriggerRules, TriggerOnAFallingBodyReportsTheFloorAndNotItsOwnBody) {
  TestScene scene;
  const ColliderId floor = scene.addFloor();
  // The solid ball ends 0.2 m above the floor and cannot reach it in one step, while the 0.5 m
  // trigger already dips below the floor's top. The trigger also encloses the ball, but both
  // belong to one body, so a single pair is expected.
  const BodyId body = scene.world.addBody(BodySettings{}, at(0, 0.3f, 0));
  scene.world.addCollider(sphereShape(0.1f, kDefault), body, at(0, 0.3f, 0));
  ColliderSettings reach = sphereShape(0.5f, kDefault);
  reach.isTrigger = true;
  const ColliderId trigger = scene.world.addCollider(reach, body, at(0, 0.3f, 0));
  scene.world.step(kStep);
  ASSERT_EQ(scene.world.contactsBegun().size(), 1u);
  // The floor comes first because it was created first; a is not reserved for the trigger.
  EXPECT_EQ(scene.world.contactsBegun()[0].a, floor);
  EXPECT_EQ(scene.world.contactsBegun()[0].b, trigger);
}

TEST(PhysicsWorldTriggerRules, LayersThatDoNotTouchNeverReport) {
  PhysicsSettings settings = defaultPhysicsSettings();
  // Set before the world is built from these settings, hence a bare PhysicsWorld instead of
  // TestScene, which takes the defaults.
  settings.layers.setTouch(kDefault, kPlayer, false);
  PhysicsWorld world(settings);
  ColliderSettings zone = boxShape({1, 1, 1}, kDefault);
  zone.isTrigger = true;
  world.addCollider(zone, 0, at(0, 0, 0));
  BodySettings floating;
  floating.useGravity = false;
  const BodyId player = world.addBody(floating, at(0, 0, 0));
  world.addCollider(sphereShape(0.2f, kPlayer), player, at(0, 0, 0));
  const BodyId enemy = world.addBody(floating, at(0, 0, 0));
  // The collider's pose is 0.5 m away from its body's, which offsets it from the body. That leaves
  // 0.1 m between the two balls, so they cannot touch each other, while both lie inside the zone.
  const ColliderId enemyBall = world.addCollider(sphereShape(0.2f, kEnemy), enemy, at(0.5f, 0, 0));
  world.step(kStep);
  ASSERT_EQ(world.contactsBegun().size(), 1u);
  EXPECT_EQ(world.contactsBegun()[0].b, enemyBall);
}

// ---------------------------------------------------------------------------------------------
// Changes at run time

TEST(PhysicsWorldChanges, LayerChangeTakesEffectAtTheNextQuery) {
  TestScene scene;
  const Fighter enemy = scene.addFighter({0, 0, 0}, kEnemy);
  const LayerMask enemies = layerBit(kEnemy);
  ASSERT_THAT(scene.world.overlapSphere({0, 1, 0}, 0.5f, enemies), ElementsAre(enemy.capsule));

  // The new settings replace the old ones entirely, so the capsule's shape is given again along
  // with its new layer.
  ColliderSettings dead = fighterCapsule(kDefault);
  scene.world.setColliderSettings(enemy.capsule, dead);
  EXPECT_THAT(scene.world.overlapSphere({0, 1, 0}, 0.5f, enemies), IsEmpty());
  EXPECT_THAT(scene.world.overlapSphere({0, 1, 0}, 0.5f, layerBit(kDefault)),
              ElementsAre(enemy.capsule));
}

TEST(PhysicsWorldChanges, LayerChangeTakesEffectAtTheNextStep) {
  PhysicsSettings settings = defaultPhysicsSettings();
  settings.layers.setTouch(kDefault, kEnvironment, false);
  PhysicsWorld world(settings);
  world.addCollider(boxShape({10, 0.5f, 10}, kEnvironment), 0, at(0, -0.5f, 0));
  const BodyId body = world.addBody(fighterBody(), at(0, 0, 0));
  const ColliderId capsule = world.addCollider(fighterCapsule(kEnemy), body, at(0, 0, 0));
  for (int i = 0; i < 10; ++i) world.step(kStep);
  EXPECT_NEAR(world.bodyPose(body).position.y, 0.0f, 0.02f) << "stands on the floor";
  world.setColliderSettings(capsule, fighterCapsule(kDefault));
  // Ten steps of free fall cover 55 * gravity * kStep * kStep, about 0.2 m at 9.81, which clears
  // the 0.1 m limit. A body already at rest has to start falling again.
  for (int i = 0; i < 10; ++i) world.step(kStep);
  EXPECT_LT(world.bodyPose(body).position.y, -0.1f)
      << "falls through once its layer ignores the floor";
}

TEST(PhysicsWorldChanges, TeleportMovesTheBodyAtOnce) {
  TestScene scene;
  scene.addFloor();
  const Fighter fighter = scene.addFighter({0, 0, 0}, kPlayer);
  scene.steps(5);
  scene.world.setBodyPose(fighter.body, at(4, 0, -2));
  // Read with no step after the move. The overlap checks then show that the capsule went along
  // with the body and left nothing at the old spot.
  EXPECT_EQ(scene.world.bodyPose(fighter.body).position.x, 4.0f);
  EXPECT_THAT(scene.world.overlapSphere({4, 1, -2}, 0.5f, layerBit(kPlayer)),
              ElementsAre(fighter.capsule));
  EXPECT_THAT(scene.world.overlapSphere({0, 1, 0}, 0.5f, layerBit(kPlayer)), IsEmpty());
  const Bounds b = scene.world.colliderBounds(fighter.capsule);
  EXPECT_FLOAT_EQ(b.centre.x, 4.0f);
  EXPECT_FLOAT_EQ(b.centre.y, 0.9f);
}

TEST(PhysicsWorldChanges, TriggerToggledOnStopsPushing) {
  TestScene scene;
  scene.addFloor();
  const BodyId body = scene.world.addBody(BodySettings{}, at(0, 1, 0));
  ColliderSettings prop = boxShape({0.25f, 0.25f, 0.25f}, kDestroyable);
  const ColliderId id = scene.world.addCollider(prop, body, at(0, 1, 0));
  scene.steps(60);
  EXPECT_NEAR(scene.world.bodyPose(body).position.y, 0.25f, 0.02f);
  // While solid, the box rests with its centre one half extent, 0.25, above the floor. As a
  // trigger it gets no support, and its centre has to sink below the floor's top.
  prop.isTrigger = true;
  scene.world.setColliderSettings(id, prop);
  scene.steps(20);
  EXPECT_LT(scene.world.bodyPose(body).position.y, 0.0f);
}

TEST(PhysicsWorldChanges, RemovingABodyLeavesItsCollidersStatic) {
  TestScene scene;
  const Fighter fighter = scene.addFighter({0, 3, 0}, kEnemy);
  scene.steps(5);
  // Taken before the removal, as the last height the body gave its capsule. Five more steps must
  // not move the capsule, and an owner of 0 means it has no body.
  const float y = scene.world.bodyPose(fighter.body).position.y;
  scene.world.removeBody(fighter.body);
  scene.steps(5);
  EXPECT_EQ(scene.world.colliderBody(fighter.capsule), 0u);
  EXPECT_NEAR(scene.world.colliderBounds(fighter.capsule).centre.y, y + 0.9f, 1e-5f);
}

// ---------------------------------------------------------------------------------------------
// Bounds

TEST(PhysicsWorldBounds, CapsuleAndBoxBoundsAreInWorldSpace) {
  TestScene scene;
  const Fighter fighter = scene.addFighter({2, 0, 1}, kPlayer);
  const Bounds capsule = scene.world.colliderBounds(fighter.capsule);
  EXPECT_FLOAT_EQ(capsule.centre.x, 2);
  EXPECT_FLOAT_EQ(capsule.centre.y, 0.9f);
  EXPECT_FLOAT_EQ(capsule.extents.x, 0.3f);
  EXPECT_FLOAT_EQ(capsule.extents.y, 0.9f);
  EXPECT_FLOAT_EQ(capsule.extents.z, 0.3f);

  const Quat quarterTurn{0, 0.70710678f, 0, 0.70710678f};
  const ColliderId box = scene.world.addCollider(boxShape({2, 0.5f, 1}, kDefault, {1, 0, 0}), 0,
                                                 Pose{{0, 0, 0}, quarterTurn});
  const Bounds turned = scene.world.colliderBounds(box);
  // A quarter turn about y takes local +x to world -z, so the offset (1, 0, 0) lands at z = -1 and
  // the half sizes 2 and 1 trade axes.
  EXPECT_NEAR(turned.centre.z, -1, 1e-5f);
  EXPECT_NEAR(turned.extents.x, 1, 1e-5f);
  EXPECT_NEAR(turned.extents.z, 2, 1e-5f);
}

// ---------------------------------------------------------------------------------------------
// Determinism

std::vector<Vec3> runBrawl() {
  // Neighbours start 0.5 m apart in x with capsules 0.6 m wide, so some overlap from the first
  // step. Walking towards x = 0 keeps them colliding, which exercises the contact handling where a
  // varying order would show up.
  TestScene scene;
  scene.addFloor();
  std::vector<Fighter> fighters;
  for (int i = 0; i < 8; ++i) {
    fighters.push_back(scene.addFighter({i * 0.5f - 2, 0.5f + 0.1f * i, (i % 3) * 0.2f},
                                        i % 2 ? kEnemy : kPlayer));
  }
  for (int step = 0; step < 500; ++step) {
    for (std::size_t i = 0; i < fighters.size(); ++i) {
      const Vec3 v = scene.world.velocity(fighters[i].body);
      const float towardsCentre =
          scene.world.bodyPose(fighters[i].body).position.x > 0 ? -2.0f : 2.0f;
      // Staggers the jumps: fighter 0 jumps at steps 0, 97, 194 and so on, fighter 1 at 60, 157
      // and so on.
      const float jump = (step + i * 37) % 97 == 0 ? 5.0f : v.y + scene.world.gravity().y * kStep;
      scene.world.setVelocity(fighters[i].body,
                              Vec3{towardsCentre, jump, 0.3f * float(i % 3) - 0.3f});
    }
    scene.world.step(kStep);
  }
  std::vector<Vec3> positions;
  for (const Fighter& f : fighters) positions.push_back(scene.world.bodyPose(f.body).position);
  return positions;
}

TEST(PhysicsWorldDeterminism, TwoIdenticalRunsOf500StepsAreBitIdentical) {
  const std::vector<Vec3> first = runBrawl();
  const std::vector<Vec3> second = runBrawl();
  ASSERT_EQ(first.size(), second.size());
  // Compares bytes, not values, so even 0.0 against -0.0 counts as a difference. The sizes are
  // asserted equal first, because memcmp reads the same length from both.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Vec3)), 0);
}

}  // namespace
}  // namespace rs::test
