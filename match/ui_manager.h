// The match scene's screen manager: the named in-game screens and the switching between them,
// the win rule of each mode with its celebration and result screens, the loss, pause and
// resume, and the buttons that leave the match. One per match scene.
#pragma once

#include <string>
#include <vector>

#include "combat/game_mode.h"
#include "match/ui_screen.h"
#include "platform/core/component.h"
#include "platform/core/convert.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace rs {

class UIFader;

class UIManager : public Component {
 public:
  Ref<UIFader> UI_fader;  // full-screen fader used before loading a level
  // Position 2 must be the revive offer, which the health system opens by position.
  std::vector<UI_Screen> UIMenus;
  ObjectRef LoadingScreen;  // shown while leaving the match
  ObjectRef HUD;
  // The match's win rule on every opponent defeat. The practice rings and the levels played in
  // waves end their own way and switch it off.
  bool winRule = true;

  static constexpr double kCelebrationSeconds = 3;
  static constexpr double kLeaveOverlaySeconds = 5;    // routine A, game time
  static constexpr double kRestartOverlaySeconds = 3;  // routine B, real time
  static constexpr float kSelectLevelFadeSeconds = 0.3f;
  static constexpr double kSelectLevelLoadDelay = 0.5;

  void onCreate() override;
  void onEnable() override;
  void onStart() override;
  void onDisable() override;

  void ShowMenu(const std::string& name, bool disableAllScreens);
  void ShowMenu(const std::string& name) { ShowMenu(name, true); }
  void CloseMenu(const std::string& name);
  void DisableAllScreens();
  // The by-name door of both forms (messages, buttons, the driver): a missing second
  // argument means the one-argument form, which hides the other screens.
  void ShowMenuCall(const std::string& name, const Json& disableAllScreens);
  // Whether the screen of that name (the last entry with it) is shown now.
  bool isShown(const std::string& name) const;

  // The opponents' unit-destroyed event: applies the mode's win rule.
  void LevelComplete(ObjectRef defeated);
  void AfterCutSceneShowUi();
  void LevelFail();
  bool celebrating() const { return isCallPending("AfterCutSceneShowUi"); }

  void OnPause();
  void OnResume();
  void OnNext();
  void OnBack();
  void OnRestart();
  void OnRateUS();
  void OnRateUsLater();
  void OnContinue();
  void OnSelectLevel();
  void loadLevel();
  void PlayGame();

  // Shows the revive offer, the screen at UIMenus position 2; false when there is none.
  bool OpenReviveOffer();
  // Fades the screen fader to opaque; false without one.
  bool FadeOutScreens(float seconds);

  void answerHooks();
  void withdrawHooks();

 private:
  static GameMode mode();
  static bool rated();
  void clickSound() const;
  Routine leaveOverlay();               // routine A
  Routine restartOverlay(bool reload);  // routine B
};

}  // namespace rs
