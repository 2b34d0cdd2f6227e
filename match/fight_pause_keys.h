// The pause a player expects beyond the buttons: when the window loses focus during a fight (a
// phone app sent to the background) the match pauses, and the back key (Escape) opens the
// pause panel during a fight and resumes from it. Lives beside the screen manager.
#pragma once

#include "platform/core/component.h"

namespace rs {

class UIManager;

class FightPauseKeys : public Component {
 public:
  void onFrame() override;

  // Fighting: the HUD is up, time runs, no celebration, result, offer or pause panel.
  static bool fighting(const UIManager& screens);
};

}  // namespace rs
