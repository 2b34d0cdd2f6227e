// platform/input, the front door for game code: what the player presses this frame, in the
// current world. Keys by KeyCode, the two joypad axes by name, pointers for the UI.
// See README.md beside this file.
#pragma once

#include <string>
#include <vector>

#include "platform/input/input_state.h"
#include "platform/input/key_code.h"
#include "platform/input/pointer_change.h"

namespace rs {

class Input {
 public:
  static bool held(KeyCode key);
  static bool wentDown(KeyCode key);  // pressed since the last frame
  static bool wentUp(KeyCode key);    // released since the last frame
  // The window lost focus (or the app went to the background) since the last frame.
  static bool lostFocus();
  // "Joypad Left-Right" or "Joypad Up-Down", −1…1; any other name is a logged error and 0.
  static float axis(const std::string& name);
  // This frame's pointer changes (the UI turns them into widget events).
  static const std::vector<PointerChange>& pointerChanges();
};

}  // namespace rs
