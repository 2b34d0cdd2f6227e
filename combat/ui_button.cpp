#include "combat/ui_button.h"

#include "combat/input_manager.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"

namespace rs {

bool UIButton::onPointerDown(const PointerEvent&) {
  InputManager::CombatInputEvent(actionDown);
  pressed = true;
  return true;
}

bool UIButton::onPointerUp(const PointerEvent&) {
  InputManager::CombatInputEvent(actionUp);
  pressed = false;
  return true;
}

void UIButton::onFrame() {
  if (updateEveryFrame) InputManager::setDefendHeld(InputManager::DefendSource::Touch, pressed);
}

namespace {

void registerUiButton() {
  registerComponent<UIButton>("UIButton")
      .field<&UIButton::actionDown>()
      .field<&UIButton::actionUp>()
      .field<&UIButton::updateEveryFrame>()
      .field<&UIButton::pressed>();
}

}  // namespace

RS_REGISTER_TYPES(registerUiButton);

}  // namespace rs
