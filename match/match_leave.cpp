// Pause and resume, and the buttons that leave the match: on to the menu, back, restart, the
// level and character selections.
#include "match/game_keys.h"
#include "match/ui_fader.h"
#include "match/ui_manager.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace rs {

void UIManager::OnPause() {
  clickSound();
  ShowMenu("PausePanel");
  world().setTimeScale(0);
}

void UIManager::OnResume() {
  clickSound();
  world().setTimeScale(1);
  ShowMenu("TouchScreenControls");
  ShowMenu("HUD", false);
}

void UIManager::OnNext() {
  clickSound();
  startRoutine("leaveOverlay", leaveOverlay());
  world().prefs().SetInt(game_keys::kFromGamePlay, 1);
  world().loadScene(scene_names::kMainMenu);
}

void UIManager::OnBack() {
  clickSound();
  startRoutine("leaveOverlay", leaveOverlay());
  world().loadScene(scene_names::kMainMenu);
  world().setTimeScale(1);
}

void UIManager::OnRestart() {
  clickSound();
  startRoutine("restartOverlay", restartOverlay(true));
}

Routine UIManager::leaveOverlay() {
  if (Object* overlay = LoadingScreen.get()) overlay->setActive(true);
  co_await Seconds{kLeaveOverlaySeconds};
  if (Object* overlay = LoadingScreen.get()) overlay->setActive(false);
}

// Runs on real time, so a restart from a frozen screen (game over, pause) still happens.
Routine UIManager::restartOverlay(bool reload) {
  if (Object* overlay = LoadingScreen.get()) overlay->setActive(true);
  co_await RealSeconds{kRestartOverlaySeconds};
  if (reload) world().loadScene(scene_names::kTeamGame);
  if (Object* overlay = LoadingScreen.get()) overlay->setActive(false);
}

void UIManager::OnContinue() {
  clickSound();
  DisableAllScreens();
  ShowMenu("LevelSelection");
}

void UIManager::OnSelectLevel() {
  if (UIFader* fader = UI_fader.get()) {
    fader->object().setActive(true);
    fader->Fade(UIFader::FADE::FadeOut, kSelectLevelFadeSeconds, 0);
  }
  callLater("loadLevel", kSelectLevelLoadDelay);
}

void UIManager::loadLevel() {
  world().loadScene(scene_names::kTeamGame);
}

void UIManager::PlayGame() {
  ShowMenu("CharacterSelection");
}

}  // namespace rs
