// A menu button that opens one configured screen of the scene's screen switcher.
#pragma once

#include "frontend/main_ui_name.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class MainMenu;

class MainMenuButtonHandler : public Component {
 public:
  MainUIName uiName = MainUIName::MainMenu;
  Ref<MainMenu> main;  // the scene's switcher, looked up when the button starts

  void onStart() override;
  void OnButtonClick();
};

}  // namespace rs
