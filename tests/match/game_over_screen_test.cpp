/*
 * Checks the restart screen, its pulsing and blinking label, and the fighter portrait in the HUD.
 * The fixture builds the screen inside a loaded match scene, and a restart is recognised by the
 * loss of a marker object that goes when the scene is loaded again. Tests feed in combat events or
 * the Return key, then run frames and look at the marker, the label or the time scale.
 */
#include <gtest/gtest.h>

#include "combat/input_manager.h"
#include "match/button_flicker.h"
#include "match/game_over_scrn.h"
#include "match/global_player_data.h"
#include "match/hud_player_portrait.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/match/match_flow_fixture.h"

namespace rs::test {
namespace {

class GameOverScreenTest : public MatchFlowTest {
 protected:
  // The objects are made after the load because a load drops what the previous scene held.
  void SetUp() override {
    MatchFlowTest::SetUp();
    world.loadSceneNow("TeamGame");
    installSceneSystems();
    Object* root = world.createObject("RestartScreen");
    screen = root->addComponent<GameOverScrn>();
    Object* labelObject = world.createObject("Label", root);
    label = labelObject->addComponent<Text>();
    flicker = labelObject->addComponent<ButtonFlicker>();
    flicker->buttonText = label;
    marker = world.createObject("Marker");
  }
  // An unset reference also reads as reloaded, so a test must point markerRef at the marker before
  // it starts anything.
  bool reloaded() const { return markerRef.get() == nullptr; }

  GameOverScrn* screen = nullptr;
  Text* label = nullptr;
  ButtonFlicker* flicker = nullptr;
  Object* marker = nullptr;
  ObjectRef markerRef{};
};

TEST_F(GameOverScreenTest, APunchOrAKickRestartsOnceAfterASecondWithTheLabelBlinking) {
  markerRef = marker;
  InputManager::onCombatInputEvent.raise(INPUTACTION::JUMP);
  // A jump is not a restart input. The kick starts the restart, and the punch after it must not
  // start a second one.
  EXPECT_FALSE(screen->restartInProgress);
  InputManager::onCombatInputEvent.raise(INPUTACTION::KICK);
  InputManager::onCombatInputEvent.raise(INPUTACTION::PUNCH);  // already under way
  EXPECT_TRUE(screen->restartInProgress);
  int hidden = 0;
  for (int i = 0; i < 50; ++i) {
    frames(1);
    hidden += !label->enabled();
  }
  EXPECT_GT(hidden, 5);
  EXPECT_FALSE(reloaded());
  // The wait is one second: 50 frames (0.83 s) are too few, and 62 frames (1.03 s) are enough.
  frames(12);
  EXPECT_TRUE(reloaded());
}

TEST_F(GameOverScreenTest, ReturnRestartsButOnlyWhileTimeRuns) {
  markerRef = marker;
  world.setTimeScale(0);
  input().setKey(KeyCode::Return, true);
  frames(1);
  input().setKey(KeyCode::Return, false);
  // The key is already up when time resumes, so the press was taken during the pause. Only the
  // wait stands still, which is why 2.5 s of paused frames reload nothing and 62 running frames
  // do.
  frames(150);
  EXPECT_FALSE(reloaded());
  world.setTimeScale(1);
  frames(62);
  EXPECT_TRUE(reloaded());
}

TEST_F(GameOverScreenTest, TheLabelPulsesThroughTheGradientAndTheFlickerEndsShown) {
  screen->text = label;
  screen->speed = 1;
  screen->ColorTransition.keys = {{0, {0, 0, 0, 1}}, {1, {1, 1, 1, 1}}};
  play(0.5);
  // The gradient runs from black to white in one second at speed 1, so red equals the ping-pong
  // position: 0.5 after 0.5 s, and 2 - 1.5 = 0.5 after 1.5 s.
  EXPECT_NEAR(label->color.r, 0.5f, 0.05f);
  play(1.0);  // 1.5 s: back down the ping-pong
  EXPECT_NEAR(label->color.r, 0.5f, 0.05f);
  flicker->StartButtonFlicker();
  play(1.1);
  EXPECT_TRUE(label->enabled());
}

TEST_F(GameOverScreenTest, TheHudPortraitShowsThePickedHeroWhenThereIsOne) {
  Object* o = world.createObject("Portrait");
  auto* image = o->addComponent<Image>();
  image->sprite = "ui/portraits/Flash.png";
  o->addComponent<HUDPlayerPortrait>()->playerPortrait = image;
  world.setTimeScale(0);
  frames(1);
  EXPECT_EQ(image->sprite, "ui/portraits/Flash.png");  // nobody picked on that screen
  // The world was paused before the portrait's first frame, and that frame sets time running
  // again.
  EXPECT_EQ(world.timeScale(), 1);
  GlobalPlayerData::PlayerHUDPortrait = "ui/portraits/Thor.png";
  Object* second = world.createObject("Portrait2");
  auto* other = second->addComponent<Image>();
  second->addComponent<HUDPlayerPortrait>()->playerPortrait = other;
  frames(1);
  EXPECT_EQ(other->sprite, "ui/portraits/Thor.png");
  // The picked portrait is static and would outlive this test, so it is cleared for the ones that
  // follow.
  GlobalPlayerData::PlayerHUDPortrait.clear();
}

}  // namespace
}  // namespace rs::test
