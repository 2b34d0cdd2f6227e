// The help panel that names the keys on a desktop: shown for a while at the start, then it
// slides away by its own height. Played by touch alone (a phone) there are no keys to name, and
// it goes at once; where keys and touch both work, it goes at the first finger on the screen.
#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace rs {

class InputManager;

class UIHelpText : public Component {
 public:
  float MenuDisplayTime = 7.0f;  // seconds of game time
  float LerpTime = 2.0f;
  InputManager* inputmanager = nullptr;
  bool DestroyOnFinish = true;

  void onStart() override;
  void onFrame() override;

 private:
  Routine slideAway();
};

}  // namespace rs
