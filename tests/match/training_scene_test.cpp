/*
 * Loads the Training scene as the launch options describe it and checks that its parts are wired
 * together: hero, camera rig, screens, health bars and default opponent. The options have to be
 * written and the scene systems installed before the load, because the scene takes its hero and
 * opponents from them. The last two tests skip the scene and spawn fighter templates directly, to
 * check that each hero is complete and that the builds differ in punch damage and speed.
 */
#include <gtest/gtest.h>

#include "combat/fighter_templates.h"
#include "combat/health_bar.h"
#include "combat/input_manager.h"
#include "combat/player_combat.h"
#include "combat/player_movement.h"
#include "combat/unit_state.h"
#include "match/cam_shake.h"
#include "match/cam_slow_motion_delay.h"
#include "match/camera_follow.h"
#include "match/training_setup.h"
#include "platform/animation/model.h"
#include "platform/animation/state_machine.h"
#include "platform/core/launch_options.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

class TrainingSceneTest : public CombatTest {
 protected:
  void TearDown() override {
    // The options are reached through a reference that outlives the test's world, so they are
    // emptied here to keep one test's choice from reaching the next.
    launchOptions() = Json::object();
    CombatTest::TearDown();
  }

  // Loads the practice ring with `--player` set to `hero` (null: not given) and runs a second;
  // the hero is alone unless `opponents` asks otherwise.
  void load(const Json& hero, int opponents = 0) {
    launchOptions() = Json::object();
    // Null leaves the key out entirely, which is a different case from passing 0: the first
    // exercises the default, the second an explicit choice of the first hero.
    if (!hero.is_null()) launchOptions()["player"] = hero;
    launchOptions()["opponents"] = opponents;
    installSceneSystems();
    std::string error;
    // A failed assertion here returns from this helper only, not from the calling test, which is
    // why callers check the hero for null before using it.
    ASSERT_TRUE(world.loadSceneNow("Training", &error)) << error;
    frames(60);
  }

  Object* hero() { return world.findWithTag("Player"); }
};

TEST_F(TrainingSceneTest, LoadsCleanlyAndPutsTheFirstHeroOnTheFloorByDefault) {
  // Capturing starts before the load, so errors logged while the scene is being built count as
  // well.
  LogCapture log;
  load(nullptr);
  for (const LogLine& line : log.lines()) EXPECT_FALSE(line.error) << line.text;
  Object* h = hero();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->name(), std::string("Flash") + World::kCopySuffix);
  EXPECT_NEAR(h->transform().position().y, 0, 0.05);  // standing on the ring
  EXPECT_EQ(h->getComponent<UnitState>()->currentState, UNITSTATE::IDLE);
}

TEST_F(TrainingSceneTest, TheCameraRigFollowsTheHeroWithFeedbackOnTheMainCamera) {
  load(2);
  Object* h = hero();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->name(), std::string("Hulk") + World::kCopySuffix);
  CameraFollow* follow = world.findComponent<CameraFollow>();
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->target.get(), h);
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  // The follow script sits on the parent and the shake and slow-motion components on the camera
  // below it, so following and feedback act on different objects.
  EXPECT_EQ(cam->object().transform().parent(), &follow->object());
  EXPECT_NE(cam->getComponent<CamShake>(), nullptr);
  EXPECT_NE(cam->getComponent<CamSlowMotionDelay>(), nullptr);
  EXPECT_FALSE(cam->getComponent<CamShake>()->camShakeX.keys.empty());
}

TEST_F(TrainingSceneTest, ABadHeroIndexIsLoggedAndTheFirstHeroPlays) {
  LogCapture log;
  // The accepted range is 0 to 12, so 99 falls outside it and the choice drops back to index 0,
  // Flash.
  load(99);
  ASSERT_NE(hero(), nullptr);
  EXPECT_EQ(hero()->name(), std::string("Flash") + World::kCopySuffix);
  EXPECT_TRUE(log.containsSubstring("--player 99 is not a roster index from 0 to 12"));
}

TEST_F(TrainingSceneTest, TheScreensAreInPlaceWithTheResumePanelAtEntryTwo) {
  load(0);
  UIManager* ui = world.findComponent<UIManager>();
  ASSERT_NE(ui, nullptr);
  // The entries are read by fixed index up to 2, so the list must hold at least three before going
  // on.
  ASSERT_GE(ui->UIMenus.size(), 3u);
  EXPECT_EQ(ui->UIMenus[0].UI_Name, "HUD");
  Object* touch = ui->UIMenus[1].UI_Object.get();
  ASSERT_NE(touch, nullptr);
  EXPECT_TRUE(touch->activeSelf());  // shown by the input manager
  Object* offer = ui->UIMenus[2].UI_Object.get();
  ASSERT_NE(offer, nullptr);
  EXPECT_FALSE(offer->activeSelf());

  // The player bar names the hero; the opponent bar waits for an opponent.
  std::vector<HealthBar*> bars = world.findComponents<HealthBar>(true);
  ASSERT_EQ(bars.size(), 2u);
  for (HealthBar* b : bars) {
    if (b->isPlayer) {
      EXPECT_EQ(b->object().name(), "PlayerHealthBar");
      EXPECT_EQ(b->nameField->text, "Flash");
      EXPECT_FLOAT_EQ(b->HpSlider->value, 1.0f);
    } else {
      EXPECT_EQ(b->object().name(), "EnemyHealthBar");
      EXPECT_FALSE(b->HpSlider->object().activeSelf());
    }
  }

  // A nearly beaten hero freezes the ring; the panel's button puts time back.
  auto* health = hero()->getComponent<HealthSystem>();
  health->CurrentHp = 5;
  // Points go from 5 to 4, and this single loss must stop time and bring up the offer at once; no
  // frame runs before the checks.
  health->SubstractHealth(1);
  EXPECT_EQ(world.timeScale(), 0.0);
  EXPECT_TRUE(offer->activeSelf());
  // The click is delivered directly, so it works although the time scale is 0.
  offer->transform().find("Resume")->getComponent<Button>()->Click();
  EXPECT_EQ(world.timeScale(), 1.0);
  EXPECT_FALSE(offer->activeSelf());
}

TEST_F(TrainingSceneTest, TheDefaultOpponentShowsOnTheOpponentBarOnceHit) {
  // The shared load helper is not used because it writes an opponent count each time, 0 unless
  // told otherwise. Here the key has to be absent for the scene's own default to apply.
  launchOptions() = Json::object();
  installSceneSystems();
  std::string error;
  ASSERT_TRUE(world.loadSceneNow("Training", &error)) << error;
  frames(10);
  Object* opponent = world.findWithTag("Enemy");
  ASSERT_NE(opponent, nullptr);
  // The opponent bar stays hidden until its owner loses points, so one point is enough to reveal
  // it, fill in the name and bring the slider below full.
  opponent->getComponent<HealthSystem>()->SubstractHealth(1);
  for (HealthBar* b : world.findComponents<HealthBar>(true))
    if (!b->isPlayer) {
      EXPECT_TRUE(b->HpSlider->object().activeSelf());
      EXPECT_FALSE(b->nameField->text.empty());
      EXPECT_LT(b->HpSlider->value, 1.0f);
    }
}

TEST_F(TrainingSceneTest, EveryHeroTemplateLoadsWithTheWholeFighter) {
  installSceneSystems();
  const std::optional<FighterTemplates> roster = FighterTemplates::load(world);
  ASSERT_TRUE(roster);
  const std::vector<std::string>& heroes = roster->PlayerNames;
  ASSERT_EQ(roster->playerTemplates.size(), heroes.size());
  for (size_t i = 0; i < heroes.size(); ++i) {
    // A new capture for each hero ties a logged error to the template that caused it.
    LogCapture log;
    // Spawned fighters stay in the world, so each gets its own place 3 units further along x: the
    // third stands at x = 6.
    Object* f = world.spawn(roster->playerTemplates[i], {float(i) * 3, 0, 0}, Quat::identity());
    ASSERT_NE(f, nullptr) << heroes[i];
    frames(1);
    for (const LogLine& line : log.lines())
      EXPECT_FALSE(line.error) << heroes[i] << ": " << line.text;
    EXPECT_TRUE(f->compareTag("Player"));
    auto* combat = f->getComponent<PlayerCombat>();
    ASSERT_NE(combat, nullptr) << heroes[i];
    EXPECT_EQ(combat->PunchCombo.size(), 3u);
    EXPECT_EQ(combat->KickCombo.size(), 3u);
    EXPECT_FALSE(combat->JumpKickData.animTrigger.empty());
    EXPECT_FALSE(combat->GroundPunchData.animTrigger.empty());
    EXPECT_FALSE(combat->GroundKickData.animTrigger.empty());
    ASSERT_TRUE(combat->weaponBone) << heroes[i];
    // The template's hand is the model's own bone, not a twin beside it.
    Model* model = f->getComponentInChildren<Model>();
    ASSERT_NE(model, nullptr);
    // Compares the node itself and not its name, as a second object also called Hand_R would pass
    // a name check while the weapon failed to follow the animated hand.
    EXPECT_EQ(model->findNode("Hand_R"), combat->weaponBone.get()) << heroes[i];
    EXPECT_EQ(f->getComponent<PlayerMovement>()->nameToDisplay, heroes[i]);
    UnitAnimator* a = f->getComponentInChildren<UnitAnimator>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isplayer);
    EXPECT_TRUE(a->animator);
  }
}

TEST_F(TrainingSceneTest, HeavyHeroesHitHarderAndSlower) {
  installSceneSystems();
  // The automatic return type yields a copy of the combo, so the three lists can be compared
  // without holding on to the fighters.
  auto first = [&](const std::string& hero) {
    Object* f = world.spawn("players/" + hero, {0, 0, 0}, Quat::identity());
    return f->getComponent<PlayerCombat>()->PunchCombo;
  };
  const auto slim = first("Flash"), athletic = first("BatMan"), huge = first("Hulk");
  // Relies on three punches per combo, which the template test above checks for each hero.
  for (size_t i = 0; i < 3; ++i) {
    // Slim and athletic fighters may tie on damage, so this comparison alone allows equality; the
    // huge build must be strictly stronger, and durations must grow strictly at each step.
    EXPECT_LE(slim[i].damage, athletic[i].damage);
    EXPECT_LT(athletic[i].damage, huge[i].damage);
    EXPECT_LT(slim[i].duration, athletic[i].duration);
    EXPECT_LT(athletic[i].duration, huge[i].duration);
  }
}

}  // namespace
}  // namespace rs::test
