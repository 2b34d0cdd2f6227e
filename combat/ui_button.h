// An on-screen action button: a combat action on press and another on release. A defend
// button sets `updateEveryFrame`, so the held-defend flag follows it while it is held.
#pragma once

#include "combat/combat_types.h"
#include "platform/core/component.h"
#include "platform/ui/pointer_events.h"

namespace rs {

class UIButton : public Component, public PointerHandler {
 public:
  INPUTACTION actionDown = INPUTACTION::NONE;
  INPUTACTION actionUp = INPUTACTION::NONE;
  bool updateEveryFrame = false;
  bool pressed = false;

  void onFrame() override;
  bool onPointerDown(const PointerEvent& e) override;
  bool onPointerUp(const PointerEvent& e) override;

 private:
  void holdDefend() const;
};

}  // namespace rs
