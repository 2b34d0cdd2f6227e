// The physics components inside a running world: transforms and bodies in step, velocity
// hand-off at physics steps, teleports, layer changes, what a query sees after each kind of
// change, trigger hooks on both objects, data.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/register_physics.h"

namespace rs {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Used as the frame length so that each frame holds one physics step. Expected distances are speed
// times kStep: 3 units a second gives 0.06 a step.
constexpr double kStep = 0.02;

// Writes a velocity at the physics step, the way fighters hand theirs over.
struct Walker : Component {
  Vec3 fixedVelocity;
  bool updateVelocity = false;
  // The flag makes each hand-off last one step. It is cleared even when the object has no
  // RigidBody, so a caller must set it again for every velocity it wants applied.
  void onPhysicsStep() override {
    if (!updateVelocity) return;
    if (auto* rb = getComponent<RigidBody>()) rb->setVelocity(fixedVelocity);
    updateVelocity = false;
  }
};

// Records every trigger contact as "own object <- other collider's object".
struct TriggerLog : Component {
  // Not owned, and used without a check: set it before the first contact can happen, and keep the
  // vector alive as long as the component.
  std::vector<std::string>* entries = nullptr;
  void onTrigger(Component& otherCollider) override {
    entries->push_back(object().name() + " <- " + otherCollider.object().name());
  }
};

class PhysicsComponents : public ::testing::Test {
 protected:
  // Runs before any fixture object exists, so the types are registered before the first world is
  // built.
  static void SetUpTestSuite() { registerPhysicsTypes(); }

  // Called while the fixture's members are still being initialised, so it must not touch any of
  // them.
  WorldOptions options() {
    WorldOptions o;
    o.dataDir = ::testing::TempDir() + "physics_components_data";
    return o;
  }

  World world{options()};

  int layer(const char* name) { return world.layerIndex(name); }

  // The box is 1 high and centred at y = -0.5, so its top face lies at y = 0. It has no RigidBody
  // and stays put.
  Object* floor() {
    Object* o = world.createObject("Floor");
    o->setLayer("Environment");
    o->transform().setPosition({0, -0.5f, 0});
    o->addComponent<BoxCollider>()->size = Vec3{20, 1, 20};
    return o;
  }

  // The object's position is its feet: a capsule 1.8 high, centred 0.9 up, spans y = 0 to 1.8
  // above it. With all three rotations locked it stays upright.
  Object* fighter(const std::string& name, Vec3 feet, const char* layerName = "Player") {
    Object* o = world.createObject(name);
    o->setLayer(layerName);
    o->transform().setPosition(feet);
    auto* rb = o->addComponent<RigidBody>();
    rb->lockRotationX = rb->lockRotationY = rb->lockRotationZ = true;
    auto* capsule = o->addComponent<CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    capsule->centre = Vec3{0, 0.9f, 0};
    return o;
  }

  // One physics step per frame.
  void frames(int count) {
    for (int i = 0; i < count; ++i) world.runFrame(kStep);
  }
};

TEST_F(PhysicsComponents, FighterFallsOntoTheFloorAndTheTransformEqualsTheBody) {
  floor();
  Object* hero = fighter("Hero", {1, 2, 0});
  auto* rb = hero->getComponent<RigidBody>();
  frames(1);
  EXPECT_LT(hero->transform().position().y, 2.0f) << "gravity acts from the first step";
  // A hundred steps are two seconds. A fall of 2 units at 9.81 takes about 0.64 seconds, which
  // leaves plenty of time to settle.
  frames(100);

  const Vec3 p = hero->transform().position();
  EXPECT_NEAR(p.y, 0.0f, 0.02f);
  const Pose body = PhysicsSystem::of(world).simulation().bodyPose(rb->bodyId());
  // Compared exactly, because the transform must take over the body's position unchanged. Even a
  // rounding difference could look like a transform write.
  EXPECT_EQ(p.x, body.position.x);
  EXPECT_EQ(p.y, body.position.y);
  EXPECT_EQ(p.z, body.position.z);

  auto* capsule = hero->getComponent<CapsuleCollider>();
  const Bounds b = capsule->bounds();
  EXPECT_NEAR(b.extents.y, 0.9f, 1e-5f);
  // The lower end is set 0.1 below the capsule's own lower sphere centre. With radius 0.3 and that
  // centre 0.2 above the feet, the probe reaches 0.1 below them and so into the floor.
  EXPECT_TRUE(Physics::checkCapsule(p + capsule->centre, p + Vec3{0, capsule->radius - 0.1f, 0},
                                    capsule->radius, layerBit(layer("Environment"))));
  EXPECT_EQ(capsule->attachedRigidBody(), rb);
}

TEST_F(PhysicsComponents, VelocityWrittenAtThePhysicsStepIsTheVelocityTheBodyMovesWith) {
  Object* hero = fighter("Hero", {0, 5, 0});
  auto* rb = hero->getComponent<RigidBody>();
  rb->useGravity = false;
  auto* walker = hero->addComponent<Walker>();
  walker->fixedVelocity = Vec3{-3, 0, 0};
  walker->updateVelocity = true;
  // The hook runs before the bodies move, so the velocity counts in the same step: x is -0.06
  // after one frame. A hand-off after the move would leave it at 0.
  frames(1);
  EXPECT_NEAR(hero->transform().position().x, -3 * kStep, 1e-6);
  EXPECT_EQ(hero->transform().position().y, 5.0f);
  // The walker's flag is now clear, so the body keeps its speed by itself. With the first frame
  // this makes 50 steps, one second, and x = -3.
  frames(49);
  EXPECT_NEAR(hero->transform().position().x, -3.0f, 1e-4f);
  EXPECT_EQ(rb->velocity().x, -3.0f);

  // The flag may be switched between steps. The vertical speed was 0, so one step adds exactly
  // gravity times the step length.
  rb->useGravity = true;
  frames(1);
  EXPECT_FLOAT_EQ(rb->velocity().y, Physics::gravity().y * Physics::stepLength());
}

TEST_F(PhysicsComponents, TeleportMovesTheBodyAtOnceAndLeavesNoVelocityUnlessSet) {
  floor();
  Object* hero = fighter("Hero", {0, 0, 0});
  auto* rb = hero->getComponent<RigidBody>();
  frames(5);
  // Gives the body a speed that the teleport below has to cancel.
  rb->setVelocity({2, 0, 0});
  frames(1);

  hero->transform().setPosition({5, 0, -3});
  const LayerMask players = layerBit(layer("Player"));
  // No frame has run since the position was written, so the query itself must bring the body up to
  // date before it looks.
  EXPECT_THAT(Physics::overlapSphere({5, 1, -3}, 0.5f, players),
              ElementsAre(hero->getComponent<CapsuleCollider>()));
  frames(1);
  // Had the old speed of 2 survived, this frame would have carried the fighter to x = 5.04.
  EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-5f);
  EXPECT_NEAR(hero->transform().position().x, 5.0f, 1e-5f);

  hero->transform().setPosition({-5, 0, 0});
  // The order matters: the velocity is written after the position, so it belongs to the new place
  // and is not cleared with the old one. One step then moves x from -5 to -4.98.
  rb->setVelocity({1, 0, 0});
  frames(1);
  EXPECT_EQ(rb->velocity().x, 1.0f) << "a velocity set with the teleport is kept";
  EXPECT_NEAR(hero->transform().position().x, -5 + kStep, 1e-5);
}

TEST_F(PhysicsComponents, TurningALockedFighterKeepsItsVelocity) {
  Object* hero = fighter("Hero", {0, 5, 0});
  auto* rb = hero->getComponent<RigidBody>();
  rb->useGravity = false;
  rb->setVelocity({-3, 0, 0});
  frames(1);
  // Writing a rotation is not a teleport. If it cleared the velocity as a position write does, x
  // would stop at -0.06 instead of reaching -0.12 after the second step.
  hero->transform().setRotation(Quat::lookRotation({0, 0, 1}));
  frames(1);
  EXPECT_EQ(rb->velocity().x, -3.0f);
  EXPECT_NEAR(hero->transform().position().x, -6 * kStep, 1e-5);
}

TEST_F(PhysicsComponents, LayerChangeTakesEffectAtTheNextQuery) {
  Object* enemy = fighter("Enemy", {0, 0, 0}, "Enemy");
  const LayerMask enemies = Physics::maskOf({"Enemy"});
  auto* capsule = enemy->getComponent<CapsuleCollider>();
  // This query places the collider under its old layer first, so the empty result below proves
  // that the change was noticed without a frame.
  ASSERT_THAT(Physics::overlapBox({0, 1, 0}, {1, 1, 1}, Quat{}, enemies), ElementsAre(capsule));
  enemy->setLayer("Default");
  EXPECT_THAT(Physics::overlapBox({0, 1, 0}, {1, 1, 1}, Quat{}, enemies), IsEmpty());
  EXPECT_EQ(Physics::layerOf(*enemy), Physics::nameToLayer("Default"));
}

// Results follow creation order, not position or the time a collider was last enabled. Callers
// therefore get the same order each time, whatever was switched off and on before.
TEST_F(PhysicsComponents, QueriesReturnCollidersInTheOrderTheyWereMade) {
  Object* b = fighter("B", {0.5f, 0, 0}, "Enemy");
  Object* a = fighter("A", {-0.5f, 0, 0}, "Enemy");
  // A's collider is remade after B's (disabled and enabled again): it keeps its place.
  a->getComponent<CapsuleCollider>()->setEnabled(false);
  a->getComponent<CapsuleCollider>()->setEnabled(true);
  EXPECT_THAT(Physics::overlapSphere({0, 1, 0}, 2, Physics::maskOf({"Enemy"})),
              ElementsAre(b->getComponent<CapsuleCollider>(), a->getComponent<CapsuleCollider>()));
}

// A disabled collider cannot be found. A collider whose RigidBody is disabled stays but belongs to
// no body, so nothing pulls it down until the body is enabled again.
TEST_F(PhysicsComponents, DisabledColliderVanishesAndABodylessColliderIsStatic) {
  floor();
  Object* crate = fighter("Crate", {0, 1, 0}, "DestroyableObject");
  auto* capsule = crate->getComponent<CapsuleCollider>();
  capsule->setEnabled(false);
  EXPECT_THAT(
      Physics::overlapSphere({0, 1.5f, 0}, 1, kAllLayers & ~Physics::maskOf({"Environment"})),
      IsEmpty());
  capsule->setEnabled(true);
  crate->getComponent<RigidBody>()->setEnabled(false);
  frames(10);
  EXPECT_EQ(crate->transform().position().y, 1.0f) << "without its body it stays put";
  EXPECT_EQ(capsule->attachedRigidBody(), nullptr);
  crate->getComponent<RigidBody>()->setEnabled(true);
  frames(10);
  EXPECT_LT(crate->transform().position().y, 1.0f);
}

TEST_F(PhysicsComponents, RaycastReturnsTheColliderComponent) {
  Object* ground = floor();
  // The ray starts at y = 1 and the floor's top is at 0, so the hit lies at distance 1, just
  // within the reach of 1.1. The same ray with another layer's mask must find nothing.
  const auto hit = Physics::raycast({0, 1, 0}, {0, -1, 0}, 1.1f, Physics::maskOf({"Environment"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, ground->getComponent<BoxCollider>());
  EXPECT_NEAR(hit->distance, 1.0f, 1e-4f);
  EXPECT_FALSE(Physics::raycast({0, 1, 0}, {0, -1, 0}, 1.1f, Physics::maskOf({"Player"})));
}

// ---------------------------------------------------------------------------------------------
// What a query sees: only changes are pushed to the simulation, so each kind of change must be
// noticed by the next query, whatever happened in between.

struct ChangeCase {
  const char* what;
  // Runs first, with a place reserved for this case; the returned object is then passed to change.
  std::function<Object*(World&, Vec3 at)> make;  // returns the object holding the collider
  std::function<void(Object&)> change;
  Vec3 probe;  // from `at`: where the collider is only after the change (or only before)
  QueryTriggers triggers = QueryTriggers::Include;
  // Also fixes the state before the change, which must be the opposite. A probe that gives the
  // same answer both times would prove nothing.
  bool foundAfter = true;
};

// The collider has no RigidBody, so it is static. The position is set after parenting and is a
// world position, so a parent does not shift the sphere away from it.
Object* sphereAt(World& world, Vec3 at, Object* parent = nullptr) {
  Object* o = world.createObject("Sphere", parent);
  o->setLayer("Enemy");
  o->transform().setPosition(at);
  o->addComponent<SphereCollider>();
  return o;
}

// Parent and sphere share one place, so scaling the parent makes the sphere larger without moving
// it.
Object* childSphere(World& world, Vec3 at) {
  Object* parent = world.createObject("Parent");
  parent->transform().setPosition(at);
  return sphereAt(world, at, parent);
}

// No frame runs between the two queries of a case, so the second query has to pick up the change
// by itself.
TEST_F(PhysicsComponents, EachChangeBetweenTwoQueriesIsSeenByTheSecond) {
  // Filled in by one case's make and read by its change, which both capture it by reference.
  Object* newParent = nullptr;
  const std::vector<ChangeCase> cases = {
      {"a body moved by a transform write",
       [this](World&, Vec3 at) { return fighter("Body", at, "Enemy"); },
       [](Object& o) {
         o.transform().setPosition(o.transform().position() + Vec3{0, 0, 5});
       },
       {0, 1, 5}},
      {"a static collider's parent moved",
       childSphere,
       [](Object& o) {
         // Only the parent is written. The sphere's own local values stay the same, so the change
         // has to be noticed through the parent.
         o.transform().parent()->transform().translate({0, 0, 5});
       },
       {0, 0, 5}},
      {"a static collider put under a parent, keeping its local place",
       [&newParent](World& world, Vec3 at) {
         newParent = world.createObject("NewParent");
         // The sphere keeps its local place {x, 0, 0} when it is put under this parent, so its
         // world place becomes {x, 0, 5}, where the probe looks.
         newParent->transform().setPosition({0, 0, 5});
         return sphereAt(world, at);
       },
       [&newParent](Object& o) { o.transform().setParent(newParent, false); },
       {0, 0, 5}},
      {"a parent scaled up",
       childSphere,
       [](Object& o) {
         o.transform().parent()->transform().setLocalScale({4, 4, 4});
       },
       {1.5f, 0, 0}},
      {"a radius written",
       [](World& world, Vec3 at) { return sphereAt(world, at); },
       [](Object& o) { o.getComponent<SphereCollider>()->radius = 2; },
       {1.5f, 0, 0}},
      {"a centre written",
       [](World& world, Vec3 at) { return sphereAt(world, at); },
       [](Object& o) {
         o.getComponent<SphereCollider>()->centre = {0, 0, 5};
       },
       {0, 0, 5}},
      {"made a trigger",
       [](World& world, Vec3 at) { return sphereAt(world, at); },
       [](Object& o) { o.getComponent<SphereCollider>()->isTrigger = true; },
       {0, 0, 0},
       QueryTriggers::Ignore,
       false},
  };
  const LayerMask enemies = Physics::maskOf({"Enemy"});
  float x = 0;
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The furthest change moves an object by 5, so a spacing of 20 keeps earlier spheres away from
    // later probes.
    x += 20;  // each case far from the others
    Object* o = c.make(world, {x, 0, 0});
    const Vec3 probe = Vec3{x, 0, 0} + c.probe;
    // Asks the simulation afresh at each call. The small radius makes the probe almost a point, so
    // a hit means the collider really covers that place.
    auto found = [&] { return !Physics::overlapSphere(probe, 0.1f, enemies, c.triggers).empty(); };
    // This is also the first of the two queries: it makes the simulation hold the old state that
    // the change must replace.
    ASSERT_EQ(found(), !c.foundAfter) << "before the change";
    c.change(*o);
    EXPECT_EQ(found(), c.foundAfter) << "after the change";
  }
}

TEST_F(PhysicsComponents, AChangeMadeWhileQueriesLookedElsewhereIsSeenByTheNextThatLooks) {
  floor();
  Object* sphere = sphereAt(world, {0, 1, 0});
  const LayerMask enemies = Physics::maskOf({"Enemy"});
  ASSERT_THAT(Physics::overlapSphere({0, 1, 0}, 0.1f, enemies), ElementsAre(::testing::_));
  // Two changes are left waiting together, a new place and a new radius. Queries on other layers
  // must not mark them as done.
  sphere->transform().setPosition({0, 1, 5});
  sphere->getComponent<SphereCollider>()->radius = 2;
  // Queries that cannot see the Enemy layer leave the sphere as it was; nothing moves after.
  EXPECT_TRUE(Physics::raycast({0, 1, 0}, {0, -1, 0}, 2, Physics::maskOf({"Environment"})));
  EXPECT_TRUE(
      Physics::checkCapsule({0, 0.2f, 0}, {0, 1, 0}, 0.3f, Physics::maskOf({"Environment"})));
  // The sphere now covers z = 3 to 7, so 6.5 is reached only when both the move and the new radius
  // have arrived.
  EXPECT_THAT(Physics::overlapSphere({0, 1, 6.5f}, 0.1f, enemies), ElementsAre(::testing::_));
  // The old place is 5 from the new centre and the radius is 2, so a hit here would mean that the
  // old shape was still there.
  EXPECT_THAT(Physics::overlapSphere({0, 1, 0}, 0.1f, enemies), IsEmpty());
}

TEST_F(PhysicsComponents, AWorldBuiltOnOneThreadSeesMovesMadeOnAnother) {
  Object* hero = nullptr;
  std::thread loader([&] {
    Object* busy = world.createObject("Busy");  // a loader that moved many things first
    // Gives the loader thread a long run of writes while the main thread has made almost none. If
    // changes were counted per thread, the main thread's later move could look older than what was
    // already seen.
    for (int i = 0; i < 100000; ++i) busy->transform().setPosition({static_cast<float>(i), 0, 0});
    hero = fighter("Hero", {0, 0, 0});
    EXPECT_EQ(Physics::overlapSphere({0, 1, 0}, 0.1f, Physics::maskOf({"Player"})).size(), 1u);
  });
  // The join comes before any use of hero, which the loader thread writes. From here on only this
  // thread touches the world.
  loader.join();
  hero->transform().setPosition({0, 0, 5});
  EXPECT_THAT(Physics::overlapSphere({0, 1, 5}, 0.1f, Physics::maskOf({"Player"})),
              ElementsAre(hero->getComponent<CapsuleCollider>()));
}

TEST_F(PhysicsComponents, ABodyMovedByTheStepAndThenByAWriteEndsWhereTheWritePutIt) {
  Object* hero = fighter("Hero", {0, 0, 0});
  auto* rb = hero->getComponent<RigidBody>();
  rb->useGravity = false;
  rb->setVelocity({2, 0, 0});
  frames(3);
  // Three steps at speed 2 give 0.12, so the body, not a write, made the last move.
  ASSERT_NEAR(hero->transform().position().x, 6 * kStep, 1e-5);
  // Back to where it started, then on to a new place, between two steps.
  hero->transform().setPosition({0, 0, 0});
  // The write restores the very value the transform had before the steps. Comparing it with the
  // last written position would miss the change; the query must still find the fighter here.
  EXPECT_THAT(Physics::overlapSphere({0, 1, 0}, 0.1f, Physics::maskOf({"Player"})),
              ElementsAre(hero->getComponent<CapsuleCollider>()));
  hero->transform().setPosition({0, 0, 7});
  frames(1);
  // Left-over speed would show as x = 0.04 after this frame.
  EXPECT_EQ(hero->transform().position(), (Vec3{0, 0, 7})) << "the write wins; no speed is left";
  const Pose body = PhysicsSystem::of(world).simulation().bodyPose(rb->bodyId());
  EXPECT_EQ(body.position, (Vec3{0, 0, 7}));
}

// ---------------------------------------------------------------------------------------------
// Trigger hooks

TEST_F(PhysicsComponents, TriggerEnterRunsOnceOnBothObjectsPerEntry) {
  // Both logs write to this one list, so it also shows the order of the calls: the trigger's
  // object first, then the one that entered.
  std::vector<std::string> entries;
  Object* zone = world.createObject("Zone");
  auto* box = zone->addComponent<BoxCollider>();
  box->isTrigger = true;
  zone->addComponent<TriggerLog>()->entries = &entries;

  Object* hero = fighter("Hero", {-3, 0, 0});
  hero->getComponent<RigidBody>()->useGravity = false;
  hero->addComponent<TriggerLog>()->entries = &entries;
  auto* walker = hero->addComponent<Walker>();
  // The walker drops its flag after each step, so the velocity is handed over again before every
  // frame.
  auto walk = [&](float vx, int steps) {
    for (int i = 0; i < steps; ++i) {
      walker->fixedVelocity = Vec3{vx, 0, 0};
      walker->updateVelocity = true;
      frames(1);
    }
  };
  walk(3, 100);  // from x = -3 through the zone to x = 3
  EXPECT_THAT(entries, ElementsAre("Zone <- Hero", "Hero <- Zone"));
  // Sixty steps at -3 cover 3.6 units, from x = 3 to -0.6.
  walk(-3, 60);  // back into it, and stop inside
  walk(0, 20);
  // The second entry adds one call on each side. The 20 steps spent standing inside add none,
  // because the hook marks an entry and not an ongoing overlap.
  EXPECT_EQ(entries.size(), 4u);
}

TEST_F(PhysicsComponents, TriggerHookMayDestroyAndDisableWithoutHarm) {
  struct KillOnTouch : Component {
    void onTrigger(Component& other) override {
      // Destroys the other object and then disables its own component while the trigger call is
      // still running, so the contact handling must cope with both sides changing under it.
      world().destroy(&other.object());
      setEnabled(false);
    }
  };
  Object* zone = world.createObject("KillBox");
  zone->addComponent<SphereCollider>()->isTrigger = true;
  zone->addComponent<KillOnTouch>();
  Object* victim = fighter("Victim", {0, 0, 0});
  // The reference turns false once its object is destroyed; a raw pointer would give no such sign.
  ObjectRef ref = victim;
  frames(2);
  EXPECT_FALSE(ref);
}

// ---------------------------------------------------------------------------------------------
// Data: registry fields, layer masks in files, settings file

TEST_F(PhysicsComponents, RegistryReadsVelocityAndFieldsChangeTheShape) {
  Object* hero = fighter("Hero", {0, 5, 0});
  auto* rb = hero->getComponent<RigidBody>();
  rb->useGravity = false;
  const TypeInfo* type = Registry::find("RigidBody");
  ASSERT_TRUE(type);
  // The field's accessors take a Component pointer, so the body is passed as its base type. The
  // value read back must be the one written, with no frame between.
  type->findField("velocity")->set(static_cast<Component*>(rb), Json::array({1, 2, 3}));
  EXPECT_EQ(type->findField("velocity")->get(static_cast<Component*>(rb)), Json::array({1, 2, 3}));

  auto* capsule = hero->getComponent<CapsuleCollider>();
  const TypeInfo* capsuleType = Registry::find("CapsuleCollider");
  ASSERT_TRUE(capsuleType);
  ASSERT_TRUE(capsuleType->findField("isTrigger")) << "inherited from Collider";
  // A write through the registry must act like a direct one: the half-width goes from 0.3 to 1 by
  // the time bounds is called.
  capsuleType->findField("radius")->set(static_cast<Component*>(capsule), 1.0);
  EXPECT_FLOAT_EQ(capsule->bounds().extents.x, 1.0f);
}

TEST_F(PhysicsComponents, LayerMasksConvertFromNamesOrNumbers) {
  LayerMask mask;
  Convert<LayerMask>::fromJson(Json::array({"Environment", "Enemy"}), mask);
  EXPECT_EQ(mask, layerBit(layer("Environment")) | layerBit(layer("Enemy")));
  EXPECT_EQ(Convert<LayerMask>::toJson(mask), Json::array({"Environment", "Enemy"}));
  // A number is taken as the raw bits: 6 is binary 110, which means layers 1 and 2.
  Convert<LayerMask>::fromJson(Json(6), mask);
  EXPECT_EQ(mask.bits, 6u);
  try {
    Convert<LayerMask>::fromJson(Json::array({"Environment", "Lava"}), mask);
    FAIL() << "an unknown layer name is refused";
  } catch (const ConvertError& e) {
    // The path points to the bad element by its index, here the second name.
    EXPECT_EQ(e.path, "/1");
    EXPECT_THAT(e.what(), ::testing::HasSubstr("\"Lava\""));
  }
  // A single name must still be written as an array; a bare string is refused.
  EXPECT_THROW(Convert<LayerMask>::fromJson(Json("Environment"), mask), ConvertError);
}

TEST(PhysicsTemplates, SpawnedTemplateCarriesItsBodyAndCollider) {
  registerPhysicsTypes();
  const std::filesystem::path root =
      std::filesystem::path(::testing::TempDir()) / "physics_template_assets";
  std::filesystem::create_directories(root / "templates");
  // The temporary directory may survive from an earlier run, so an existing copy is replaced. The
  // source path is relative and depends on the working directory.
  std::filesystem::copy_file("assets/physics.json", root / "physics.json",
                             std::filesystem::copy_options::overwrite_existing);
  // The box is 0.5 high and centred 0.25 up, so it rests on the object's position and the query at
  // y = 0.25 meets its middle.
  std::ofstream(root / "templates" / "Crate.json") << R"({
    "name": "Crate", "layer": "DestroyableObject",
    "components": [
      {"type": "RigidBody", "mass": 5, "useGravity": false, "velocity": [0, 8, 0]},
      {"type": "BoxCollider", "size": [0.5, 0.5, 0.5], "centre": [0, 0.25, 0]}
    ]})";
  WorldOptions options;
  options.assetRoots = {root.string()};
  options.dataDir = (root / "data").string();
  World world(options);
  installPhysics(world);
  Object* crate = world.spawn("Crate", {2, 0, 0}, Quat{});
  ASSERT_TRUE(crate);
  EXPECT_THAT(Physics::overlapSphere({2, 0.25f, 0}, 0.1f, Physics::maskOf({"DestroyableObject"})),
              ElementsAre(crate->getComponent<BoxCollider>()));
  world.runFrame(kStep);
  // The template's velocity is in force from the first step: 8 times 0.02 gives 0.16, with gravity
  // off.
  EXPECT_NEAR(crate->transform().position().y, 8 * kStep, 1e-5);
  EXPECT_EQ(crate->getComponent<RigidBody>()->mass, 5.0f);
}

TEST(PhysicsSettingsAsset, BrokenFileIsLoggedAndTheBuiltInLayersServe) {
  const std::filesystem::path root =
      std::filesystem::path(::testing::TempDir()) / "broken_physics_assets";
  std::filesystem::create_directories(root);
  std::ofstream(root / "physics.json") << R"({"layers": ["Default", 7]})";
  // Capturing starts before the world is built, so an error logged during setup is not missed.
  LogCapture log;
  WorldOptions options;
  options.assetRoots = {root.string()};
  options.dataDir = (root / "data").string();
  World world(options);
  installPhysics(world);
  EXPECT_TRUE(log.containsSubstring("physics.json: \"layers\"[1]: expected a string, got 7"));
  // The broken file lists no "Enemy", so finding it at 3 shows that the built-in layers replaced
  // the file's list as a whole.
  EXPECT_EQ(PhysicsSystem::of(world).simulation().layers().byName("Enemy"), 3);
}

}  // namespace
}  // namespace rs
