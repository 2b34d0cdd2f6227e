// The screen switcher of the two menu scenes. In "MainMenu" it shows the title screen, the mode
// selection and the exit dialog, and the mode buttons store the chosen mode and open
// "CharSelection"; there its own copy, with another screen table, shows the carousels, the Vs
// screen, the leaderboard and the loading panels that start the match. It also starts the menu
// music, plays the UI sounds, answers the back key with the exit dialog, zooms the camera on the
// Vs screen and opens the outside links.
#pragma once

#include <vector>

#include "frontend/main_ui_name.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class MainMenu : public Component {
 public:
  static inline Ref<MainMenu> _instance;  // the one live switcher of the current scene
  static inline bool PanelCheck = false;  // a modal panel is open: the back key is ignored

  static constexpr float kVsFieldOfView = 60;  // degrees the Vs zoom closes in to
  static constexpr float kVsZoomRate = 0.2f;   // lerp factor per second of frame time
  static constexpr double kSelectionSoundDelay = 0.5;

  std::vector<ItemUI> uiItems;
  MainUIName main = MainUIName::MainMenu;
  ObjectRef characterSelection;  // player carousel, shown only with CharacterSelection
  ObjectRef opponentSelection;   // opponent carousel, shown only with OpponentSelection
  ObjectRef mainMenu;            // the title panel; the exit dialog is offered only over it
  ObjectRef ModeSelection;       // opened directly after a match
  bool startLerping = false;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onDestroy() override;

  void TurnOnUi(MainUIName uiName);
  void TurnOffUI();
  void Play();
  void OneOnOne();
  void TagTeam();
  void RoyalRumbleBtn();
  void ModeSelectionBack();
  void ShowExit();
  void OnExitButton();
  void OnStayButton();
  void PlayGameLeaderBoardOkayClick();
  void RateUS();
  void MoreApps();
  void Privacy();
  void PanelChecker(bool check);
  void HealthBar(ObjectRef gm);
  // The selection sound; run as a timed call.
  void PlaySound();

  // The screen whose panel shows now, if any.
  const ItemUI* shownScreen() const;

 private:
  void click();
  void zoomVsCamera();
  void controllerBack();
  const ItemUI* rowOf(MainUIName uiName) const;
};

}  // namespace rs
