// The on-screen stick. Any push away from its centre sends a unit direction to the input
// manager (no dead zone, no analogue magnitude); on release the knob drifts back to the centre.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/ui/pointer_events.h"

namespace rs {

class UiRect;
class InputManager;

class UIJoystick : public Component, public PointerHandler {
 public:
  Ref<UiRect> handle;         // the knob
  float radius = 40;          // in the joystick rect's units
  float autoReturnSpeed = 8;  // per second
  bool returnToStartPos = false;
  Ref<UiRect> parentRect;  // the joystick's own rect
  Ref<InputManager> inputmanager;

  void onEnable() override;
  void onFrame() override;
  bool onPointerDown(const PointerEvent& e) override;
  bool onPointerDrag(const PointerEvent& e) override;
  bool onPointerUp(const PointerEvent& e) override;

 private:
  // Moves the knob under the pointer, kept within `radius`; returns its offset from its anchor.
  Vec2 knobOffsetFor(Vec2 pointer);
  void steer(Vec2 offset);
};

}  // namespace rs
