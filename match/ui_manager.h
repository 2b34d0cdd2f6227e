// The match scene's screen manager: the named in-game screens and the switching between them.
// (The win and loss sequences, pause and the leave buttons build on this list.)
#pragma once

#include <string>
#include <vector>

#include "match/ui_screen.h"
#include "platform/core/component.h"
#include "platform/core/convert.h"

namespace rs {

class UIManager : public Component {
 public:
  // Position 2 must be the revive offer, which the health system opens by position.
  std::vector<UI_Screen> UIMenus;

  // Answers the fighters' screen hooks (the screen manager, menus, the revive offer).
  void onEnable() override { answerHooks(); }
  void onDisable() override;
  void answerHooks();
  void withdrawHooks();

  void ShowMenu(const std::string& name, bool disableAllScreens);
  void ShowMenu(const std::string& name) { ShowMenu(name, true); }
  void CloseMenu(const std::string& name);
  void DisableAllScreens();

  // The by-name door of both forms (messages, buttons, the driver): a missing second
  // argument means the one-argument form, which hides the other screens.
  void ShowMenuCall(const std::string& name, const Json& disableAllScreens);

  // Shows the revive offer, the screen at UIMenus position 2; false when there is none.
  bool OpenReviveOffer();
};

}  // namespace rs
