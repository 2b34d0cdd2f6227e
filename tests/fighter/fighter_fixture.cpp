/*
 * Builds the small world the fighter tests run in and clears its traces afterwards. The
 * constructor resets the process-wide state, installs the engine's systems and lays the floor; the
 * make functions then add a fighter, targets, opponents, walls or a camera to that same world.
 * Tests advance it with frames or seconds in steps of kFrame, and triggersSince reads back which
 * animation triggers were recorded meanwhile.
 */
#include "fighter_fixture.h"

#include "app/game_types.h"
#include "app/world_setup.h"
#include "combat/input_manager.h"
#include "opponents/enemy_actions.h"
#include "opponents/enemy_manager.h"
#include "platform/core/object.h"
#include "platform/core/records.h"
#include "platform/render/camera.h"

namespace rs::test {
namespace {

WorldOptions fighterWorldOptions() {
  WorldOptions o;
  // The test controller first, then the game's own assets.
  o.assetRoots = {"tests/fighter/assets", "assets"};
  o.dataDir = ::testing::TempDir() + "fighter_test_data";
  return o;
}

// These values are static and outlive any one world, and makeEnemy adds its objects to two of the
// lists. Without the reset on both sides of a test, the next one could start with a held defend
// key or with entries from a world that is gone.
void resetProcessWideState() {
  InputManager::defendKeyDown = false;
  EnemyManager::enemyList.clear();
  EnemyManager::activeEnemies.clear();
  EnemyManager::enemiesAttackingPlayer.clear();
  Records::clear();
}

}  // namespace

DamageObject attackRecord(const std::string& trigger, float duration, float comboResetTime) {
  DamageObject d;
  d.animTrigger = trigger;
  d.damage = 1;
  d.duration = duration;
  d.comboResetTime = comboResetTime;
  d.CollSize = 1.0f;
  d.collDistance = 0.8f;
  d.collHeight = 1.0f;
  return d;
}

void FighterTest::SetUpTestSuite() {
  app::registerGameTypes();
}

FighterTest::FighterTest() : world(fighterWorldOptions()) {
  // The world member is already built at this point, but nothing has been created in it yet, so
  // the reset cannot drop anything this test needs.
  resetProcessWideState();
  app::installEngineSystems(world);
  floor = world.createObject("Floor");
  floor->setLayer("Environment");
  // The box is 1 high and centred at -0.5, which puts its top at y = 0, the default height of a
  // fighter's feet.
  floor->transform().setPosition({0, -0.5f, 0});
  floor->addComponent<BoxCollider>()->size = Vec3{40, 1, 40};
}

FighterTest::~FighterTest() {
  resetProcessWideState();
}

Fighter FighterTest::makeFighter(Vec3 feet) {
  Fighter f;
  f.root = world.createObject("Hero");
  f.root->setTag("Player");
  f.root->setLayer("Player");
  f.root->transform().setPosition(feet);
  f.body = f.root->addComponent<RigidBody>();
  f.body->mass = 70;
  f.body->lockRotationX = f.body->lockRotationY = f.body->lockRotationZ = true;
  auto* capsule = f.root->addComponent<CapsuleCollider>();
  capsule->radius = 0.3f;
  capsule->height = 1.8f;
  // Half of the 1.8 height, so the capsule's lower end meets the root's origin and the root's
  // position is that of the feet.
  capsule->centre = Vec3{0, 0.9f, 0};
  f.unitState = f.root->addComponent<UnitState>();
  f.health = f.root->addComponent<HealthSystem>();

  f.model = world.createObject("Model", f.root);
  f.machine = f.model->addComponent<AnimationStateMachine>();
  f.machine->controller = "controllers/TestFighter.json";
  f.animator = f.model->addComponent<UnitAnimator>();
  f.animator->HitEffect = "effects/HitSpark";
  f.animator->DefendEffect = "effects/BlockFlash";
  f.animator->DustEffectLand = "effects/DustPuff";
  f.animator->DustEffectJump = "effects/DustPuff";
  Object* hand = world.createObject("Hand_R", f.model);
  hand->transform().setLocalPosition({0.3f, 1.2f, 0.2f});

  f.combat = f.root->addComponent<PlayerCombat>();
  f.combat->weaponBone = hand;
  f.combat->PunchCombo = {attackRecord("Punch1"), attackRecord("Punch2"), attackRecord("Punch3")};
  f.combat->KickCombo = {attackRecord("Kick1"), attackRecord("Kick2"), attackRecord("Kick3")};
  f.combat->JumpKickData = attackRecord("JumpKick");
  f.combat->GroundPunchData = attackRecord("GroundPunch");
  f.combat->GroundKickData = attackRecord("GroundKick");

  f.movement = f.root->addComponent<PlayerMovement>();
  // The mask holds the layer of the floor and of makeWall's boxes; targets and opponents are on
  // other layers by default.
  f.movement->CollisionLayer = Physics::maskOf({"Environment"});
  f.movement->nameToDisplay = "Hero";
  return f;
}

Object* FighterTest::makeTarget(Vec3 centre, const std::string& tag, const std::string& layer) {
  Object* o = world.createObject("Target");
  if (!tag.empty()) o->setTag(tag);
  o->setLayer(layer);
  o->transform().setPosition(centre);
  o->addComponent<BoxCollider>()->size = Vec3{0.6f, 0.6f, 0.6f};
  o->addComponent<HitRecorder>();
  return o;
}

Object* FighterTest::makeEnemy(Vec3 feet, UNITSTATE state) {
  Object* o = world.createObject("Opponent");
  o->setTag("Enemy");
  o->setLayer("Enemy");
  o->transform().setPosition(feet);
  o->addComponent<EnemyActions>()->enemyState = state;
  // The opponent is entered by hand in both lists, but not in enemiesAttackingPlayer.
  EnemyManager::enemyList.push_back(o);
  EnemyManager::activeEnemies.push_back(o);
  return o;
}

Object* FighterTest::makeWall(Vec3 centre, Vec3 size) {
  Object* o = world.createObject("Wall");
  o->setLayer("Environment");
  o->transform().setPosition(centre);
  o->addComponent<BoxCollider>()->size = size;
  return o;
}

Object* FighterTest::makeMainCamera(Vec3 position) {
  Object* o = world.createObject("Main Camera");
  o->setTag("MainCamera");
  o->transform().setPose(position, Quat::lookRotation({0, 0, -1}));
  o->addComponent<Camera>();
  return o;
}

void FighterTest::frames(int count) {
  for (int i = 0; i < count; ++i) world.runFrame(kFrame);
}

void FighterTest::seconds(double s) {
  // The small slack absorbs rounding in the summed steps: seconds(0.1) is meant to end after five
  // frames of 0.02, not to run a sixth because the sum came out a hair short.
  const double until = world.time() + s - 1e-9;
  while (world.time() < until) world.runFrame(kFrame);
}

std::vector<std::string> FighterTest::triggersSince(uint64_t mark) const {
  std::vector<std::string> out;
  for (const Json& r : Records::since(mark))
    if (r.value("kind", "") == "animationTrigger") out.push_back(r.value("trigger", ""));
  return out;
}

void FighterTest::face(Fighter& f, DIRECTION d) {
  // Combat and movement each hold a direction of their own, so both are set before the turn;
  // changing one alone would leave them disagreeing.
  f.combat->currentDirection = d;
  f.movement->currentDirection = d;
  f.combat->TurnToDir(d);
}

}  // namespace rs::test
