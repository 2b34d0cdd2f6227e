// The HUD's tag button: a press swaps the player's fighter with its waiting partner. It hides
// itself in One on One, where there is no partner. On a keyboard its key presses it too, while
// the button is shown and the fight is running.
#pragma once

#include "platform/core/component.h"
#include "platform/input/key_code.h"
#include "platform/ui/pointer_events.h"

namespace rs {

class TagButtonPlayer : public Component, public PointerHandler {
 public:
  KeyCode TagKey = KeyCode::T;

  void onEnable() override;
  void onFrame() override;
  void ButtonDown();
  bool onPointerDown(const PointerEvent& e) override;
};

}  // namespace rs
