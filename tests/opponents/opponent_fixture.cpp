/*
 * Builds the small world in which the opponent tests run: a floor, and on request opponents,
 * players and walls put together in code instead of loaded from a scene. Types are registered
 * first, then the constructor clears the process-wide lists and installs the systems, and only
 * then are objects made. Tests advance the world in fixed frames and read back what happened from
 * the objects or from the shared record log.
 */
#include "opponent_fixture.h"

#include "app/game_types.h"
#include "app/world_setup.h"
#include "opponents/enemy_manager.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animation_types.h"
#include "platform/core/launch_options.h"
#include "platform/core/object.h"
#include "platform/core/records.h"

namespace rs::test {
namespace {

// The asset roots are relative paths, so the tests must be started from the folder that contains
// both. Saved data goes to GoogleTest's temporary folder.
WorldOptions opponentWorldOptions() {
  WorldOptions o;
  // The test controller first, then the game's own assets.
  o.assetRoots = {"tests/opponents/assets", "assets"};
  o.dataDir = ::testing::TempDir() + "opponents_test_data";
  return o;
}

// These lists, options and records belong to the process, not to a world, so entries from one test
// would otherwise still be there in the next.
void resetProcessWideState() {
  EnemyManager::enemyList.clear();
  EnemyManager::activeEnemies.clear();
  EnemyManager::enemiesAttackingPlayer.clear();
  launchOptions() = Json::object();
  Records::clear();
}

}  // namespace

DamageObject attackRecord(const std::string& trigger, int damage, float duration) {
  DamageObject d;
  d.animTrigger = trigger;
  d.damage = damage;
  d.duration = duration;
  d.CollSize = 1.0f;
  d.collDistance = 0.8f;
  d.collHeight = 1.0f;
  return d;
}

// GoogleTest calls this once for every suite, including those of derived fixtures, so both
// registrations must tolerate being repeated.
void OpponentTest::SetUpTestSuite() {
  app::registerGameTypes();
  registerAnimationTypes();
}

OpponentTest::OpponentTest() : world(opponentWorldOptions()) {
  resetProcessWideState();
  app::installEngineSystems(world);
  installAnimationSystem(world);
  floor = world.createObject("Floor");
  floor->setLayer("Environment");
  // The box is 1 unit thick, so a centre at -0.5 puts its top at height 0, where the feet
  // positions given to the helpers stand.
  floor->transform().setPosition({0, -0.5f, 0});
  floor->addComponent<BoxCollider>()->size = Vec3{40, 1, 40};
}

OpponentTest::~OpponentTest() {
  // The destructor's body runs before the world member is destroyed, so the lists are emptied
  // while their objects still exist.
  resetProcessWideState();
}

Opponent OpponentTest::makeOpponent(Vec3 feet, const std::string& name) {
  Opponent e;
  e.root = world.createObject(name);
  e.root->setTag("Enemy");
  e.root->setLayer("Enemy");
  e.root->transform().setPosition(feet);
  e.body = e.root->addComponent<RigidBody>();
  e.body->mass = 70;
  e.body->lockRotationX = e.body->lockRotationY = e.body->lockRotationZ = true;
  e.capsule = e.root->addComponent<CapsuleCollider>();
  e.capsule->radius = 0.3f;
  e.capsule->height = 1.8f;
  // Half the height of 1.8, which places the object's origin at the feet.
  e.capsule->centre = Vec3{0, 0.9f, 0};
  e.health = e.root->addComponent<HealthSystem>();

  e.model = world.createObject("Model", e.root);
  e.model->addComponent<AnimationStateMachine>()->controller = "controllers/TestOpponent.json";
  e.animator = e.model->addComponent<UnitAnimator>();
  e.animator->HitEffect = "effects/HitSpark";
  e.animator->DefendEffect = "effects/BlockFlash";
  e.animator->DustEffectLand = "effects/DustPuff";
  e.animator->DustEffectJump = "effects/DustPuff";

  e.ai = e.root->addComponent<EnemyAI>();
  e.ai->rb = e.body;
  e.ai->capsule = e.capsule;
  e.ai->animator = e.animator;
  e.ai->GFX = e.model;
  e.ai->CollisionLayer = Physics::maskOf({"Environment"});
  // Fixed tuning keeps timings repeatable; tests that want the random factors ask for them
  // directly.
  e.ai->randomizeValues = false;
  e.ai->lookaheadDistance = 0.3f;
  e.ai->KnockdownTimeout = 1.0f;
  e.ai->AttackList = {attackRecord("AttackA", 1, 0.5f), attackRecord("AttackB", 2, 0.6f),
                      attackRecord("AttackC", 3, 0.7f)};
  return e;
}

Object* OpponentTest::makePlayer(Vec3 feet) {
  Object* o = world.createObject("Hero");
  o->setTag("Player");
  o->setLayer("Player");
  o->transform().setPosition(feet);
  auto* body = o->addComponent<RigidBody>();
  body->mass = 70;
  body->lockRotationX = body->lockRotationY = body->lockRotationZ = true;
  auto* capsule = o->addComponent<CapsuleCollider>();
  capsule->radius = 0.3f;
  capsule->height = 1.8f;
  capsule->centre = Vec3{0, 0.9f, 0};
  // Takes the place of the opponent's HealthSystem.
  o->addComponent<HitRecorder>();
  return o;
}

Object* OpponentTest::makeWall(Vec3 centre, Vec3 size) {
  Object* o = world.createObject("Wall");
  o->setLayer("Environment");
  o->transform().setPosition(centre);
  o->addComponent<BoxCollider>()->size = size;
  return o;
}

DamageObject OpponentTest::blow(Object* inflictor, int damage) {
  DamageObject d = attackRecord("Punch", damage);
  d.inflictor = inflictor;
  return d;
}

void OpponentTest::frames(int count) {
  for (int i = 0; i < count; ++i) world.runFrame(kFrame);
}

void OpponentTest::seconds(double s) {
  // Counts game time, so the time scale must be above zero for the loop to end. The small
  // tolerance prevents an extra frame when the summed frame times fall just short of the target.
  const double until = world.time() + s - 1e-9;
  while (world.time() < until) world.runFrame(kFrame);
}

uint64_t OpponentTest::recordMark() {
  return Records::count();
}

std::vector<std::string> OpponentTest::triggersSince(uint64_t mark) const {
  std::vector<std::string> out;
  // Records are appended in order, so the triggers come back in the order they fired after the
  // mark.
  for (const Json& r : Records::since(mark))
    if (r.value("kind", "") == "animationTrigger") out.push_back(r.value("trigger", ""));
  return out;
}

}  // namespace rs::test
