/*
 * Removes the help panel in one of two ways. A routine begun at start waits, slides the panel by
 * its height and may then destroy the object; a check in onFrame destroys it earlier when play is
 * by touch. The check keeps running during the slide as well.
 */
#include "opponents/ui_help_text.h"

#include "combat/input_manager.h"
#include "combat/math_utilities.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/ui_rect.h"

namespace rs {

void UIHelpText::onStart() {
  inputmanager = world().findComponent<InputManager>();
  startRoutine("slideAway", slideAway());
}

namespace {

bool aFingerWentDown() {
  // The mouse is a pointer here too, and a click must not count as a finger.
  for (const PointerChange& change : Input::pointerChanges())
    if (change.pointer != kMousePointer && change.phase == PointerPhase::Down) return true;
  return false;
}

}  // namespace

void UIHelpText::onFrame() {
  // Keys to name only while keys play: a desktop keeps them beside the touch controls, but a
  // player whose finger touches the screen (a phone's browser) plays by touch.
  const bool touchOnly =
      inputmanager && inputmanager->UseTouchScreenInput && !inputmanager->UseKeyboardInput;
  if (touchOnly || aFingerWentDown()) world().destroy(&object());
}

Routine UIHelpText::slideAway() {
  co_await Seconds{MenuDisplayTime};
  UiRect* panel = getComponent<UiRect>();
  // Without a UiRect nothing slides, and the object stays even if `DestroyOnFinish` is set.
  if (!panel) co_return;
  const Vec2 from = panel->anchoredPosition;
  // The laid-out height is preferred; `size.y` stands in when that height is not positive.
  const Vec2 to =
      from + Vec2{0, panel->rect().height() > 0 ? panel->rect().height() : panel->size.y};
  for (float t = 0; t < 1;) {
    const float k = MathUtilities::CoSinLerp(0, 1, t);
    panel->anchoredPosition = from + (to - from) * k;
    // At 2 s and 0.1 s frames, `t` grows by 0.05 a frame. A `LerpTime` of zero or less ends the
    // loop after one pass.
    t += LerpTime > 0 ? world().deltaTime() / LerpTime : 1.f;
    co_await NextFrame{};
  }
  // The last pass drew with `t` still below 1, so the exact end position is set here.
  panel->anchoredPosition = to;
  if (DestroyOnFinish) world().destroy(&object());
}

namespace {

void registerUiHelpText() {
  registerComponent<UIHelpText>("UIHelpText")
      .field("MenuDisplayTime", &UIHelpText::MenuDisplayTime)
      .field("LerpTime", &UIHelpText::LerpTime)
      .field("DestroyOnFinish", &UIHelpText::DestroyOnFinish);
}

}  // namespace

RS_REGISTER_TYPES(registerUiHelpText);

}  // namespace rs
