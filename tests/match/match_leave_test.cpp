/*
 * Drives the match's UI manager through the ways out of a running match (resume, restart, next,
 * back, level selection) and checks the screens left up, the time scale and the scene loaded.
 * Scene changes are asserted only after frames have run. The pause key tests add a component to
 * the manager's object and feed it key and focus input, so they reach the same manager from the
 * outside. Time is the shared state to watch: several operations freeze it, and a wait on game
 * time would then never end.
 */
#include <gtest/gtest.h>

#include "match/fight_pause_keys.h"
#include "match/game_keys.h"
#include "match/ui_fader.h"
#include "platform/ui/image.h"
#include "tests/match/match_flow_fixture.h"

namespace rs::test {
namespace {

using MatchLeaveTest = MatchFlowTest;

TEST_F(MatchLeaveTest, ResumeLeavesExactlyTheTouchControlsAndTheHud) {
  startMatch();
  manager->OnPause();
  EXPECT_EQ(shown(), Names{"PausePanel"});
  EXPECT_EQ(world.timeScale(), 0);
  // The exact list below fails if a screen opened on top of the pause, here the revive offer,
  // survives the resume.
  manager->ShowMenu("Revive", false);
  manager->OnResume();
  EXPECT_EQ(shown(), (Names{"HUD", "TouchScreenControls"}));
  EXPECT_EQ(world.timeScale(), 1);
}

TEST_F(MatchLeaveTest, RestartFromAFrozenScreenReloadsTheMatchBehindTheLoadingScreenOnRealTime) {
  startMatch();
  world.loadSceneNow("MainMenu");  // a match that is not already "TeamGame"
  startMatch();
  manager->LevelFail();
  manager->OnRestart();
  EXPECT_TRUE(loading->activeSelf());
  // The load falls between 170 frames (2.83 s) and 182 frames (3.03 s). LevelFail has stopped the
  // clock, so a wait on game time would leave the loading screen up for good.
  frames(170);  // 2.83 s of real time; no game time passes at all
  EXPECT_EQ(world.sceneName(), "MainMenu");
  EXPECT_TRUE(loading->activeSelf());
  frames(12);
  EXPECT_EQ(world.sceneName(), "TeamGame");
}

TEST_F(MatchLeaveTest, NextMarksTheWayBackFromAMatchAndLoadsTheMenu) {
  startMatch();
  manager->AfterCutSceneShowUi();
  manager->OnNext();
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_EQ(world.prefs().GetInt(game_keys::kFromGamePlay), 1);
  EXPECT_EQ(world.timeScale(), 0);  // the menu puts time back
  frames(1);
  EXPECT_EQ(world.sceneName(), "MainMenu");
}

TEST_F(MatchLeaveTest, BackLoadsTheMenuWithTimeRunning) {
  startMatch();
  manager->OnPause();
  manager->OnBack();
  EXPECT_EQ(world.timeScale(), 1);
  // The counterpart of OnNext, which stores 1 under this key: going back must not leave that mark.
  EXPECT_EQ(world.prefs().GetInt(game_keys::kFromGamePlay), 0);
  frames(1);
  EXPECT_EQ(world.sceneName(), "MainMenu");
}

TEST_F(MatchLeaveTest, TheSelectionsFadeOutAndLoadTheRingHalfASecondLater) {
  world.loadSceneNow("MainMenu");
  startMatch();
  Object* faderObject = world.createObject("Fader", &manager->object());
  auto* image = faderObject->addComponent<Image>();
  image->color.a = 0;
  auto* fader = faderObject->addComponent<UIFader>();
  fader->img = image;
  // The fader starts inactive, so the selection has to switch its object on before a fade can run.
  faderObject->setActive(false);
  manager->UI_fader = fader;

  manager->OnContinue();
  EXPECT_EQ(shown(), Names{"LevelSelection"});
  manager->PlayGame();
  EXPECT_EQ(shown(), Names{"CharacterSelection"});
  manager->OnSelectLevel();
  play(0.2);
  EXPECT_GT(image->color.a, 0.4f);
  EXPECT_TRUE(faderObject->activeSelf());
  // 0.45 s in, the old scene still stands; the next 0.1 s reaches 0.55 s and crosses the half
  // second.
  play(0.25);
  EXPECT_EQ(world.sceneName(), "MainMenu");
  play(0.1);
  EXPECT_EQ(world.sceneName(), "TeamGame");
}

TEST_F(MatchLeaveTest, TheFaderRunsItsAlphaBetweenTheEndsAndFadingInSwitchesTheImageOff) {
  Object* o = world.createObject("Fader");
  auto* image = o->addComponent<Image>();
  auto* fader = o->addComponent<UIFader>();
  fader->Fade(UIFader::FADE::FadeOut, 0.3f, 0);  // no image: nothing
  fader->img = image;
  // Duration 0.5 s after a 0.25 s wait: at 0.2 s alpha is untouched, at 0.5 s the fade is half
  // done, and at 1.0 s it is past its end at 0.75 s. FadeIn takes the image to alpha 0, FadeOut to
  // 1.
  fader->Fade(UIFader::FADE::FadeIn, 0.5f, 0.25f);
  play(0.2);
  EXPECT_EQ(image->color.a, 1);  // still waiting
  play(0.3);
  EXPECT_GT(image->color.a, 0.3f);
  EXPECT_LT(image->color.a, 0.8f);
  play(0.5);
  EXPECT_EQ(image->color.a, 0);
  EXPECT_FALSE(image->enabled());
  fader->Fade(UIFader::FADE::FadeOut, 0.5f, 0);
  play(0.6);
  EXPECT_EQ(image->color.a, 1);
  EXPECT_TRUE(image->enabled());
}

class FightPauseKeysTest : public MatchFlowTest {
 protected:
  void SetUp() override {
    MatchFlowTest::SetUp();
    startMatch();
    manager->object().addComponent<FightPauseKeys>();
    // The start of a match leaves the HUD alone on show, so the touch controls are opened here to
    // give the state of a fight.
    manager->ShowMenu("TouchScreenControls", false);
  }
  void tap(KeyCode key) {
    input().setKey(key, true);
    frames(1);
    // The frame with the key up lets the next tap count as a new press.
    input().setKey(key, false);
    frames(1);
  }
};

TEST_F(FightPauseKeysTest, EscapePausesAFightAndResumesFromThePausePanel) {
  tap(KeyCode::Escape);
  EXPECT_EQ(shown(), Names{"PausePanel"});
  EXPECT_EQ(world.timeScale(), 0);
  tap(KeyCode::Escape);
  EXPECT_EQ(shown(), (Names{"HUD", "TouchScreenControls"}));
  EXPECT_EQ(world.timeScale(), 1);
}

TEST_F(FightPauseKeysTest, LosingFocusPausesOnlyAFight) {
  input().focusLost();
  frames(1);
  EXPECT_EQ(shown(), Names{"PausePanel"});
  // Not a fight: the game-over screen stays as it is.
  manager->LevelFail();
  input().focusLost();
  frames(1);
  EXPECT_EQ(shown(), Names{"GameOver"});
  tap(KeyCode::Escape);
  EXPECT_EQ(shown(), Names{"GameOver"});
}

TEST_F(FightPauseKeysTest, TheCelebrationAndTheReviveOfferAreNoFight) {
  manager->OpenReviveOffer();
  // Time is stopped as it is during a real offer.
  world.setTimeScale(0);
  tap(KeyCode::Escape);
  EXPECT_FALSE(manager->isShown("PausePanel"));
  world.setTimeScale(1);
  manager->OnResume();
  // Time runs during the celebration, so a stopped clock cannot be what keeps Escape from pausing
  // here.
  EnemyActions::OnUnitDestroy.raise(ObjectRef(opponent()));
  tap(KeyCode::Escape);
  EXPECT_FALSE(manager->isShown("PausePanel"));
}

}  // namespace
}  // namespace rs::test
