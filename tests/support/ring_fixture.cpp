/*
 * Builds the worlds, fighters and props that the game's tests run in. A ring setup chooses the
 * asset folders, data folder, systems, frame length and floor; the fixture's constructor turns it
 * into a world, and the builders add objects to it through shared helpers for bodies, models and
 * attack records. Tests then step the world with frames() or seconds() and read back hits, health
 * or recorded triggers. Process-wide state is reset before the systems are installed and again
 * once the world is gone, so the order in the constructor and destructor matters.
 */
#include "tests/support/ring_fixture.h"

#include <cstdlib>
#include <utility>

#include "app/game_types.h"
#include "app/world_setup.h"
#include "combat/global_audio_player.h"
#include "combat/input_manager.h"
#include "opponents/enemy_actions.h"
#include "opponents/enemy_manager.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/core/launch_options.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/records.h"
#include "platform/physics/register_physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_types.h"

namespace rs::test {
namespace {

constexpr float kFighterMass = 70;

// With no roots the options keep their default asset folders. Otherwise the game's folder goes
// last, so a test's files come first: fighterRing() gives "tests/combat/assets", then "assets"
// unless RINGSIDE_ASSETS names another folder.
WorldOptions worldOptions(std::vector<std::string> roots, const std::string& dataDir) {
  WorldOptions options;
  if (!roots.empty()) {
    const char* game = std::getenv("RINGSIDE_ASSETS");
    roots.push_back(game ? game : "assets");
    options.assetRoots = std::move(roots);
  }
  options.dataDir = dataDir;
  return options;
}

void installSystems(World& world, RingSystems systems) {
  switch (systems) {
    case RingSystems::Bare:
      installPhysics(world);
      AudioSystem::install(world, SoundOutputKind::Silent);
      InputSystem::install(world);
      break;
    case RingSystems::Engine:
      app::installEngineSystems(world);
      break;
    case RingSystems::Headless:
      app::installEngineSystems(world, /*headless=*/true);
      break;
  }
}

// A standing fighter's body: upright, a 1.8 m capsule of radius 0.3 from the feet; the body's
// own mass unless one is given.
RigidBody* addFighterBody(Object* root, std::optional<float> mass = std::nullopt,
                          CapsuleCollider** capsuleOut = nullptr) {
  auto* body = root->addComponent<RigidBody>();
  if (mass) body->mass = *mass;
  // Without these locks a contact or a blow could tip the capsule over.
  body->lockRotationX = body->lockRotationY = body->lockRotationZ = true;
  auto* capsule = root->addComponent<CapsuleCollider>();
  capsule->radius = 0.3f;
  capsule->height = 1.8f;
  // Half the height, so the capsule's bottom is at 0.9 - 1.8 / 2 = 0 and the root's position is
  // where the feet stand.
  capsule->centre = Vec3{0, 0.9f, 0};
  if (capsuleOut) *capsuleOut = capsule;
  return body;
}

Object* makeRoot(World& world, const std::string& name, const std::string& tag,
                 const std::string& layer, Vec3 at) {
  Object* root = world.createObject(name);
  root->setTag(tag);
  root->setLayer(layer);
  root->transform().setPosition(at);
  return root;
}

// The "Model" child with the animation controller and the effects a fighter's hits show.
UnitAnimator* addModel(World& world, Object* root, const std::string& controller,
                       AnimationStateMachine** machineOut, Object** modelOut) {
  // The name matters: animatorOf() finds the animator through a child called "Model".
  Object* model = world.createObject("Model", root);
  auto* machine = model->addComponent<AnimationStateMachine>();
  machine->controller = controller;
  auto* animator = model->addComponent<UnitAnimator>();
  animator->HitEffect = "effects/HitSpark";
  animator->DefendEffect = "effects/BlockFlash";
  animator->DustEffectLand = "effects/DustPuff";
  animator->DustEffectJump = "effects/DustPuff";
  // The state machine is handed back only on request, while modelOut is written without a check
  // and must not be null.
  if (machineOut) *machineOut = machine;
  *modelOut = model;
  return animator;
}

}  // namespace

// The initialiser list copies the old options and summary before the body overwrites them; the
// destructor puts those copies back.
LaunchOptionsGuard::LaunchOptionsGuard(nlohmann::json options)
    : saved_(launchOptions()), savedSummary_(runSummary()) {
  launchOptions() = std::move(options);
  runSummary().clear();
}

LaunchOptionsGuard::~LaunchOptionsGuard() {
  launchOptions() = saved_;
  runSummary() = savedSummary_;
}

// Leaves the inflictor for the caller to fill in, as blow() does. Only the trigger is required:
// attackRecord("AttackB", 2, 0.6f) still gets the default combo reset time of 0.5.
DamageObject attackRecord(const std::string& trigger, int damage, float duration,
                          float comboResetTime) {
  DamageObject d;
  d.animTrigger = trigger;
  d.damage = damage;
  d.duration = duration;
  d.comboResetTime = comboResetTime;
  d.CollSize = 1.0f;
  d.collDistance = 0.8f;
  d.collHeight = 1.0f;
  return d;
}

RingSetup bareRing() {
  return {};
}

RingSetup fighterRing() {
  RingSetup setup;
  setup.assetRoots = {"tests/combat/assets"};
  // A folder under the system's temporary directory keeps the suite's saved keys out of the
  // player's own data.
  setup.dataDir = ::testing::TempDir() + "fighter_test_data";
  setup.systems = RingSystems::Engine;
  setup.frameSeconds = kPhysicsFrame;
  setup.floorSize = Vec3{40, 1, 40};
  return setup;
}

// Takes the systems, the physics-length frame and the floor from fighterRing(), so a change there
// reaches the opponent suites too.
RingSetup opponentRing() {
  RingSetup setup = fighterRing();
  setup.assetRoots = {"tests/opponents/assets"};
  setup.dataDir = ::testing::TempDir() + "opponents_test_data";
  return setup;
}

RingSetup botRing() {
  RingSetup setup;
  setup.systems = RingSystems::Headless;
  return setup;
}

// Runs before the first fixture of the suite is constructed, so the types are registered before
// any ring's world exists.
void RingTest::SetUpTestSuite() {
  app::registerGameTypes();
}

// Members are initialised in the order the class declares them: the setup first, since the world's
// options are read from it, then the launch options guard, then the world, which is therefore
// created with cleared launch options.
RingTest::RingTest(RingSetup setup)
    : setup_(std::move(setup)),
      worldSlot_(std::in_place, worldOptions(setup_.assetRoots, setup_.dataDir)),
      world(*worldSlot_) {
  resetProcessState();
  installSystems(world, setup_.systems);
  if (setup_.floorSize) floor = makeFloor(*setup_.floorSize);
}

RingTest::~RingTest() {
  // The world is destroyed here rather than with the other members, so that the reset below runs
  // after its objects are gone.
  worldSlot_.reset();
  resetProcessState();
}

// Replaces the world inside the same optional, which is why the `world` reference still names it
// afterwards. The new world has systems but no objects, so a test builds its own again.
void RingTest::makeWorld(std::vector<std::string> roots) {
  worldSlot_.reset();
  worldSlot_.emplace(worldOptions(std::move(roots), setup_.dataDir));
  installSystems(world, setup_.systems);
}

void RingTest::makeWorld(std::vector<std::string> roots, const std::string& dataDir) {
  // Kept in the setup, so later calls with roots alone go on using this folder.
  setup_.dataDir = dataDir;
  makeWorld(std::move(roots));
}

void RingTest::installSceneSystems() {
  installUi(world);
  installAnimationSystem(world);
}

Object* RingTest::makeFloor(Vec3 size) {
  Object* o = world.createObject("Floor");
  o->setLayer("Environment");
  // The top lies at y = 0 only for a floor 1 unit thick: -0.5 + 1 / 2 = 0. A size with another y
  // moves the surface that fighters stand on.
  o->transform().setPosition({0, -0.5f, 0});
  o->addComponent<BoxCollider>()->size = size;
  return o;
}

Object* RingTest::makeWall(Vec3 centre, Vec3 size) {
  Object* o = world.createObject("Wall");
  o->setLayer("Environment");
  o->transform().setPosition(centre);
  o->addComponent<BoxCollider>()->size = size;
  return o;
}

Object* RingTest::makeMainCamera(Vec3 position) {
  Object* o = world.createObject("Main Camera");
  o->setTag("MainCamera");
  o->transform().setPose(position, Quat::lookRotation({0, 0, -1}));
  o->addComponent<Camera>();
  return o;
}

Object* RingTest::makeRigCamera(Object* rig) {
  Object* cam = world.createObject("Main Camera", rig);
  cam->setTag("MainCamera");
  cam->addComponent<Camera>();
  return cam;
}

UIManager* RingTest::screens(const std::vector<std::string>& names) {
  Object* ui = world.createObject("UI");
  auto* manager = ui->addComponent<UIManager>();
  for (const std::string& name : names)
    manager->UIMenus.push_back({name, world.createObject(name, ui)});
  return manager;
}

// Returns the first screen with that name, or null when there is none.
Object* RingTest::screen(UIManager* manager, const std::string& name) {
  for (auto& s : manager->UIMenus)
    if (s.UI_Name == name) return s.UI_Object.get();
  return nullptr;
}

Object* RingTest::makeBareFighter(const std::string& tag, Vec3 at, int hp) {
  // Only the tag "Enemy" makes an opponent; any other tag gives a "Hero" on the "Player" layer
  // that still carries the tag passed in.
  const bool opponent = tag == "Enemy";
  Object* root =
      makeRoot(world, opponent ? "Opponent" : "Hero", tag, opponent ? "Enemy" : "Player", at);
  addFighterBody(root);
  auto* health = root->addComponent<HealthSystem>();
  health->MaxHp = health->CurrentHp = hp;
  world.createObject("Model", root)->addComponent<UnitAnimator>();
  return root;
}

// Needs a root with a "Model" child that has an animator, as makeBareFighter(), makeFighter() and
// makeOpponent() build; neither lookup is checked.
UnitAnimator* RingTest::animatorOf(Object* root) {
  return root->transform().find("Model")->getComponent<UnitAnimator>();
}

Fighter RingTest::makeFighter(Vec3 feet) {
  Fighter f;
  f.root = makeRoot(world, "Hero", "Player", "Player", feet);
  f.body = addFighterBody(f.root, kFighterMass);
  f.unitState = f.root->addComponent<UnitState>();
  f.health = f.root->addComponent<HealthSystem>();

  f.animator = addModel(world, f.root, "controllers/TestFighter.json", &f.machine, &f.model);
  // Stands in for a hand bone under the model, so whatever is attached to it follows the model's
  // pose.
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
  f.movement->CollisionLayer = Physics::maskOf({"Environment"});
  f.movement->nameToDisplay = "Hero";
  return f;
}

// Combat and movement each keep their own direction, so both are set before the turn; changing one
// alone would leave them disagreeing.
void RingTest::face(Fighter& f, DIRECTION d) {
  f.combat->currentDirection = d;
  f.movement->currentDirection = d;
  f.combat->TurnToDir(d);
}

Opponent RingTest::makeOpponent(Vec3 feet, const std::string& name) {
  Opponent e;
  e.root = makeRoot(world, name, "Enemy", "Enemy", feet);
  e.body = addFighterBody(e.root, kFighterMass, &e.capsule);
  e.health = e.root->addComponent<HealthSystem>();
  e.animator = addModel(world, e.root, "controllers/TestOpponent.json", nullptr, &e.model);

  e.ai = e.root->addComponent<EnemyAI>();
  // The AI's references are wired by hand here, since no template fills them in.
  e.ai->rb = e.body;
  e.ai->capsule = e.capsule;
  e.ai->animator = e.animator;
  e.ai->GFX = e.model;
  e.ai->CollisionLayer = Physics::maskOf({"Environment"});
  // Keeps the tuning values below as written, so that timings and distances are the same in every
  // run.
  e.ai->randomizeValues = false;
  e.ai->lookaheadDistance = 0.3f;
  e.ai->KnockdownTimeout = 1.0f;
  e.ai->AttackList = {attackRecord("AttackA", 1, 0.5f), attackRecord("AttackB", 2, 0.6f),
                      attackRecord("AttackC", 3, 0.7f)};
  return e;
}

Object* RingTest::makePlayer(Vec3 feet) {
  Object* o = makeRoot(world, "Hero", "Player", "Player", feet);
  addFighterBody(o, kFighterMass);
  // Takes the place of a HealthSystem: blows are kept for the test to inspect and no hit points
  // are lost.
  o->addComponent<HitRecorder>();
  return o;
}

Object* RingTest::makeTarget(Vec3 centre, const std::string& tag, const std::string& layer) {
  Object* o = world.createObject("Target");
  if (!tag.empty()) o->setTag(tag);
  o->setLayer(layer);
  o->transform().setPosition(centre);
  o->addComponent<BoxCollider>()->size = Vec3{0.6f, 0.6f, 0.6f};
  o->addComponent<HitRecorder>();
  return o;
}

Object* RingTest::makeEnemy(Vec3 feet, UNITSTATE state) {
  Object* o = makeRoot(world, "Opponent", "Enemy", "Enemy", feet);
  o->addComponent<EnemyActions>()->enemyState = state;
  EnemyManager::enemyList.push_back(o);
  EnemyManager::activeEnemies.push_back(o);
  return o;
}

DamageObject RingTest::blow(Object* inflictor, int damage) {
  DamageObject d = attackRecord("Punch", damage);
  d.inflictor = inflictor;
  return d;
}

void RingTest::frames(int count) {
  frames(count, setup_.frameSeconds);
}

// Checks for a quit request before each frame, so a count of 10 may run fewer; zero or a negative
// count runs none.
void RingTest::frames(int count, double dt) {
  for (int i = 0; i < count && !world.platform().quitRequested(); ++i) world.runFrame(dt);
}

// Measures game time, so the game clock must be running; use frames() while it is frozen. The 1e-9
// allows for rounding: at 0.02 s a frame, 0.1 s is five frames even if their sum falls a hair
// short.
void RingTest::seconds(double s) {
  const double until = world.time() + s - 1e-9;
  while (world.time() < until) world.runFrame(setup_.frameSeconds);
}

uint64_t RingTest::recordMark() {
  return Records::count();
}

// Filters the records made after the mark down to animation triggers, keeping their order; a
// record without a kind is passed over.
std::vector<std::string> RingTest::triggersSince(uint64_t mark) const {
  std::vector<std::string> out;
  for (const Json& r : Records::since(mark))
    if (r.value("kind", "") == "animationTrigger") out.push_back(r.value("trigger", ""));
  return out;
}

}  // namespace rs::test
