// The HUD's tag button: a press swaps the player's fighter with its waiting partner. It hides
// itself in One on One, where there is no partner.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/pointer_events.h"

namespace rs {

class TagButtonPlayer : public Component, public PointerHandler {
 public:
  void onEnable() override;
  void ButtonDown();
  bool onPointerDown(const PointerEvent& e) override;
};

}  // namespace rs
