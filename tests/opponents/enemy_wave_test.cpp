// Waves: hidden at start, released one at a time, advanced by deaths, the cleared area turned
// into the gate to the next, and the level-complete routine with its timings.
#include "match/cam_slow_motion_delay.h"
#include "match/camera_follow.h"
#include "match/ui_manager.h"
#include "opponents/area_collider_trigger.h"
#include "opponents/enemy_manager.h"
#include "opponents/enemy_wave_system.h"
#include "opponents/hand_pointer.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

// Every test here gets a hero at x = 6. He is the inflictor of the killing blows, the one who
// opens gates and the object that leaves the scene when a level is won.
class OpponentWaveTest : public OpponentTest {
 protected:
  OpponentWaveTest() { hero = makePlayer({6, 0, 0}); }

  // An area box: a wall across the ring at x, hidden unless `shown`.
  BoxCollider* makeArea(float x, bool shown) {
    Object* o = world.createObject("Area" + std::to_string(areas++));
    o->transform().setPosition({x, 1.5f, 0});
    auto* box = o->addComponent<BoxCollider>();
    box->size = {0.4f, 3, 8};
    o->setActive(shown);
    return box;
  }
  Opponent quietOpponent(Vec3 feet, const std::string& name) {
    Opponent e = makeOpponent(feet, name);
    e.ai->sightDistance = 0;  // stays where it is put
    return e;
  }
  // The wave system is made on an inactive object so that its set-up sees the waves.
  EnemyWaveSystem* makeWaves(std::vector<EnemyWave> waves, std::vector<ObjectRef> levels) {
    Object* holder = world.createObject("Waves");
    holder->setActive(false);
    auto* system = holder->addComponent<EnemyWaveSystem>();
    system->EnemyWaves = std::move(waves);
    // Each object becomes a level entry of its own. The tests pass one, and that opponent takes
    // the place of the first wave's authored list.
    for (ObjectRef& level : levels) system->levelSelect.push_back({level});
    // Activation runs the system's set-up at once, which hides the opponents of all waves before
    // any frame has run.
    holder->setActive(true);
    return system;
  }
  // One hit point against one point of damage makes the blow lethal. Going through Hit lets the
  // death reach the wave system by the normal path, within the call.
  void kill(Opponent& e) {
    e.health->CurrentHp = 1;
    e.ai->Hit(blow(hero, 1));
  }
  // A screen manager with a HUD and the "LevelComplete" screen.
  UIManager* makeScreens() {
    Object* ui = world.createObject("UI");
    auto* screens = ui->addComponent<UIManager>();
    screens->winRule = false;  // a level in waves ends when its last wave does
    // The order matters: tests address the HUD as UIMenus[0] and the level-complete screen as
    // UIMenus[1].
    for (const char* name : {"HUD", "LevelComplete"}) {
      Object* screen = world.createObject(name, ui);
      screen->setActive(std::string(name) == "HUD");
      screens->UIMenus.push_back({name, screen});
    }
    return screens;
  }

  Object* hero;
  int areas = 0;
};

TEST_F(OpponentWaveTest, AllStartHiddenAndTheFirstWaveIsTheChosenLevelsOpponent) {
  Opponent authored = quietOpponent({0, 0, 0}, "Authored");
  Opponent chosen = quietOpponent({1, 0, 1}, "Chosen");
  Opponent later = quietOpponent({-4, 0, 0}, "Later");
  EnemyWave first{"Wave 1", makeArea(-2, true), {authored.root, chosen.root}};
  EnemyWave second{"Wave 2", makeArea(-8, false), {later.root}};
  EnemyWaveSystem* waves = makeWaves({first, second}, {chosen.root});
  for (const Opponent& e : {authored, chosen, later}) EXPECT_FALSE(e.root->activeSelf());

  frames(1);
  EXPECT_EQ(waves->currentWave, 0);
  EXPECT_EQ(waves->EnemyWaves[0].EnemyList, std::vector<ObjectRef>{ObjectRef(chosen.root)});
  EXPECT_TRUE(chosen.root->activeSelf());
  EXPECT_FALSE(authored.root->activeSelf()) << "replaced by the level's choice";
  EXPECT_FALSE(later.root->activeSelf());
  // A released opponent enters the shared enemy list on its own first frame, one frame after the
  // wave system has activated it.
  frames(1);
  EXPECT_EQ(EnemyManager::enemyList, std::vector<ObjectRef>{ObjectRef(chosen.root)});
}

TEST_F(OpponentWaveTest, TacticsAreDealtADecisecondAfterAReleaseUnderTheLimit) {
  Opponent first = quietOpponent({0, 0, 0}, "First");
  std::vector<Opponent> trio;
  for (int i = 0; i < 3; ++i)
    trio.push_back(quietOpponent({-6.0f - i, 0, 0}, "Trio" + std::to_string(i)));
  EnemyWaveSystem* waves =
      makeWaves({{"Wave 1", makeArea(-2, true), {first.root}},
                 {"Wave 2", makeArea(-12, false), {trio[0].root, trio[1].root, trio[2].root}}},
                {first.root});
  waves->MaxAttackers = 2;
  // Ten frames are about 0.17 s, enough for the first wave's own deal of tactics to be over before
  // the second wave is released.
  frames(10);
  kill(first);
  // Called directly in place of walking through the gate. The death just before has already moved
  // currentWave on to the second wave.
  waves->StartNewWave();
  // Setting a tactic that the deal does not hand out here makes its moment visible: nothing has
  // changed after 3 frames (0.05 s), and all three have changed after 0.13 s.
  for (const Opponent& e : trio) e.ai->enemyTactic = ENEMYTACTIC::STANDSTILL;
  frames(3);
  EXPECT_EQ(EnemyManager::enemyList.size(), 3u) << "registered on their first frame";
  EXPECT_EQ(trio[2].ai->enemyTactic, ENEMYTACTIC::STANDSTILL) << "not dealt yet";
  seconds(0.08);
  EXPECT_EQ(trio[0].ai->enemyTactic, ENEMYTACTIC::ENGAGE);
  EXPECT_EQ(trio[1].ai->enemyTactic, ENEMYTACTIC::ENGAGE);
  // With MaxAttackers at 2, the first two in the list engage and the third has to keep its
  // distance.
  EXPECT_EQ(trio[2].ai->enemyTactic, ENEMYTACTIC::KEEPMEDIUMDISTANCE);
}

TEST_F(OpponentWaveTest, ClearingAWaveOpensItsAreaAsTheGateToTheNext) {
  auto* camera = world.createObject("Camera")->addComponent<CameraFollow>();
  auto* pointer = world.createObject("Pointer")->addComponent<HandPointer>();
  Opponent first = quietOpponent({0, 0, 0}, "First");
  Opponent second = quietOpponent({-6, 0, 0}, "Second");
  BoxCollider* gate = makeArea(3, true);
  BoxCollider* nextArea = makeArea(-10, false);
  EnemyWaveSystem* waves = makeWaves(
      {{"Wave 1", gate, {first.root}}, {"Wave 2", nextArea, {second.root}}}, {first.root});
  frames(2);

  Opponent stranger = quietOpponent({-8, 0, 3}, "Stranger");
  // The death report is sent by hand for opponents that are still alive, to show that only members
  // of the current wave count.
  waves->onUnitDestroy(stranger.root);
  EXPECT_EQ(waves->currentWave, 0) << "a death outside the wave changes nothing";
  waves->onUnitDestroy(second.root);
  EXPECT_EQ(waves->currentWave, 0) << "nor does one in a later wave";

  kill(first);
  EXPECT_EQ(waves->currentWave, 1);
  EXPECT_TRUE(gate->isTrigger);
  EXPECT_TRUE(gate->enabled());
  ASSERT_NE(gate->object().getComponent<AreaColliderTrigger>(), nullptr);
  EXPECT_EQ(gate->object().getComponent<AreaColliderTrigger>()->waveSystem.get(), waves);
  EXPECT_TRUE(nextArea->object().activeSelf());
  EXPECT_EQ(camera->CurrentAreaCollider.get(), nextArea);
  EXPECT_TRUE(pointer->HandActive);
  EXPECT_FALSE(second.root->activeSelf()) << "released only when the player walks on";

  // Walk the hero into the gate.
  const ObjectRef gateObject(&gate->object());
  // The hero's capsule (radius 0.3) meets the gate's face (x = 3.2) at x = 3.5. From x = 6 that is
  // 2.5 units at 4 units per second, about 38 frames, so the limit of 40 leaves little room if the
  // speed or the positions change.
  for (int i = 0; i < 40 && gateObject; ++i) {
    hero->getComponent<RigidBody>()->setVelocity({-4, 0, 0});
    frames(1);
  }
  EXPECT_FALSE(gateObject) << "the gate goes once it has started its wave";
  EXPECT_TRUE(second.root->activeSelf());
  EXPECT_FALSE(pointer->HandActive);
}

TEST_F(OpponentWaveTest, OnlyThePlayerOpensAGate) {
  Opponent first = quietOpponent({0, 0, 0}, "First");
  Opponent next = quietOpponent({-6, 0, 0}, "Next");
  BoxCollider* gate = makeArea(-2, true);
  EnemyWaveSystem* waves =
      makeWaves({{"Wave 1", gate, {first.root}}, {"Wave 2", nullptr, {next.root}}}, {first.root});
  frames(2);
  // Moving the index and updating the areas by hand turns the first wave's area into a gate
  // without a death. The second wave has no area of its own, which the update must accept.
  waves->currentWave = 1;
  waves->UpdateAreaColliders();
  const ObjectRef gateObject(&gate->object());

  Opponent walker = quietOpponent({-1, 0, 0}, "Walker");
  for (int i = 0; i < 30; ++i) {
    walker.body->setVelocity({-3, 0, 0});
    frames(1);
  }
  // The gate's far face is at x = -2.2; less the capsule radius of 0.3 this gives -2.5, so the
  // walker has passed through completely and had every chance to set the gate off.
  EXPECT_LT(walker.position().x, -2.5f) << "it walked through";
  EXPECT_TRUE(gateObject);
  EXPECT_FALSE(next.root->activeSelf());
}

TEST_F(OpponentWaveTest, WithOneWaveTheLastDeathCompletesTheLevelOnSchedule) {
  UIManager* screens = makeScreens();
  Opponent only = quietOpponent({0, 0, 0}, "Only");
  EnemyWaveSystem* waves = makeWaves({{"Wave 1", nullptr, {only.root}}}, {only.root});
  frames(2);
  // The hero is destroyed during the routine, so the checks go through a reference that can be
  // tested afterwards, not through the raw pointer.
  const ObjectRef heroRef(hero);
  Object* done = screens->UIMenus[1].UI_Object.get();

  kill(only);
  EXPECT_TRUE(waves->allWavesCompleted());
  EXPECT_TRUE(waves->isRoutineRunning("LevelComplete"));
  // The two waits sit on either side of the 3 s total: at 2.9 s nothing has happened yet, at 3.1 s
  // the player is gone and the screens have changed.
  seconds(2.9);
  EXPECT_TRUE(heroRef) << "1 s pause, then 2 s of fade";
  EXPECT_FALSE(done->activeSelf());
  seconds(0.2);
  EXPECT_FALSE(heroRef) << "the player leaves the scene";
  EXPECT_TRUE(done->activeSelf());
  EXPECT_FALSE(screens->UIMenus[0].UI_Object->activeSelf()) << "every other screen is hidden";
}

// With no screen manager there is no fade to wait for, so only the 1 s pause remains; the checks
// at 0.95 s and 1.05 s enclose it.
TEST_F(OpponentWaveTest, WithoutAScreenManagerThePlayerLeavesAfterTheFirstSecond) {
  Opponent only = quietOpponent({0, 0, 0}, "Only");
  makeWaves({{"Wave 1", nullptr, {only.root}}}, {only.root});
  frames(2);
  const ObjectRef heroRef(hero);
  kill(only);
  seconds(0.95);
  EXPECT_TRUE(heroRef);
  seconds(0.1);
  EXPECT_FALSE(heroRef);
}

// The parameter is the scene to load next. NextLevel has to exist under the test's asset roots and
// contain an object called NextLevelMarker, whose presence proves that the scene was really
// loaded.
class OpponentNextLevelTest : public OpponentWaveTest,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(OpponentNextLevelTest, AWonLevelLoadsTheNamedSceneInsteadOfShowingTheScreen) {
  const std::string next = GetParam();
  Opponent only = quietOpponent({0, 0, 0}, "Only");
  EnemyWaveSystem* waves = makeWaves({{"Wave 1", nullptr, {only.root}}}, {only.root});
  waves->loadNewLevel = true;
  waves->levelName = next;
  frames(2);
  kill(only);
  seconds(0.95);
  // The fixture's world is built by hand without loading a scene, so its scene name stays empty
  // until the routine loads one.
  EXPECT_EQ(world.sceneName(), "");
  seconds(0.1);
  EXPECT_EQ(world.sceneName(), next.empty() ? "" : next) << "an empty name loads nothing";
  EXPECT_EQ(world.findObject("NextLevelMarker") != nullptr, !next.empty());
}

INSTANTIATE_TEST_SUITE_P(Names, OpponentNextLevelTest, ::testing::Values("NextLevel", ""));

TEST_F(OpponentWaveTest, SlowMotionOnTheLastHitStretchesTheWaits) {
  Object* cam = world.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->addComponent<Camera>();
  cam->addComponent<CamSlowMotionDelay>();
  Opponent only = quietOpponent({0, 0, 0}, "Only");
  EnemyWaveSystem* waves = makeWaves({{"Wave 1", nullptr, {only.root}}}, {only.root});
  waves->activateSlowMotionOnLastHit = true;
  frames(2);
  const ObjectRef heroRef(hero);
  kill(only);
  EXPECT_NEAR(world.timeScale(), 0.2, 1e-6);
  const double realStart = world.clock().realTime;
  // These waits count game time, which runs at a fifth of real time during the slow motion. The
  // routine needs 1.5 + 1 = 2.5 s of it, so the player is still there at 2.4 s and gone at 2.6 s.
  seconds(2.4);  // the slow motion's own 1.5 s, then the usual pause
  EXPECT_TRUE(heroRef);
  seconds(0.2);
  EXPECT_FALSE(heroRef);
  EXPECT_GT(world.clock().realTime - realStart, 3.5) << "the first 1.5 s ran at a fifth";
}

}  // namespace
}  // namespace rs::test
