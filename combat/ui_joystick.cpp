/*
 * Turns pointer events into a knob position and a direction on the input manager. Press and drag
 * place the knob and steer at once; release only sets returnToStartPos, and the frame hook then
 * does the rest.
 */
#include "combat/ui_joystick.h"

#include <limits>

#include "combat/input_manager.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/ui/ui_rect.h"

namespace rs {

void UIJoystick::onEnable() {
  inputmanager = world().findComponent<InputManager>();
  // Sends home a knob that was left off centre when the stick was last disabled.
  returnToStartPos = true;
  UiRect* own = getComponent<UiRect>();
  // The knob's offset is measured from an anchor in this rect, so it has to be a child of it.
  if (UiRect* knob = handle.get(); knob && own) knob->object().transform().setParent(&object());
  parentRect = own;
}

Vec2 UIJoystick::knobOffsetFor(Vec2 pointer) {
  UiRect* knob = handle.get();
  UiRect* area = parentRect.get();
  if (!knob || !area) return {0, 0};
  // The knob is anchored at a point of the stick's rect; its offset is measured from there.
  const CanvasRect& r = area->rect();
  const Vec2 anchor{r.x0 + knob->anchorMin.x * r.width(), r.y0 + knob->anchorMin.y * r.height()};
  Vec2 offset = pointer - anchor;
  const float len = offset.length();
  // With radius 40, an offset of (60, 80) has length 100 and is scaled by 0.4 to (24, 32).
  if (len > radius) offset = offset * (radius / len);
  knob->anchoredPosition = offset;
  return offset;
}

void UIJoystick::steer(Vec2 offset) {
  InputManager* input = inputmanager.get();
  if (!input) return;
  const float len = offset.length();
  // The length test avoids a division by zero at the exact centre; (24, 32) becomes (0.6, 0.8).
  input->dir = len > 0 ? offset / len : Vec2{0, 0};
}

bool UIJoystick::onPointerDown(const PointerEvent& e) {
  returnToStartPos = false;
  steer(knobOffsetFor(e.position));
  return true;
}

bool UIJoystick::onPointerDrag(const PointerEvent& e) {
  steer(knobOffsetFor(e.position));
  return true;
}

bool UIJoystick::onPointerUp(const PointerEvent&) {
  returnToStartPos = true;
  return true;
}

void UIJoystick::onFrame() {
  if (!returnToStartPos) return;
  UiRect* knob = handle.get();
  if (!knob) return;
  const Vec2 offset = knob->anchoredPosition;
  if (offset.length() > std::numeric_limits<float>::epsilon()) {
    // Takes off a share of what is left, so the knob slows as it nears the centre: at 8 per second
    // and a 1/60 s frame, about 13% each frame.
    knob->anchoredPosition = offset - offset * (autoReturnSpeed * world().deltaTime());
    // Cleared from the first returning frame, so steering stops well before the knob arrives.
    if (InputManager* input = inputmanager.get()) input->dir = {0, 0};
  } else {
    returnToStartPos = false;
  }
}

namespace {

void registerUiJoystick() {
  registerComponent<UIJoystick>("UIJoystick")
      .field<&UIJoystick::handle>()
      .field<&UIJoystick::radius>()
      .field<&UIJoystick::autoReturnSpeed>()
      .field<&UIJoystick::returnToStartPos>()
      .field<&UIJoystick::parentRect>()
      .field<&UIJoystick::inputmanager>();
}

}  // namespace

RS_REGISTER_TYPES(registerUiJoystick);

}  // namespace rs
