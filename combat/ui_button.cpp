#include "combat/ui_button.h"

#include "combat/input_manager.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/ui/graphic.h"

namespace rs {

bool UIButton::onPointerDown(const PointerEvent&) {
  InputManager::CombatInputEvent(actionDown);
  pressed = true;
  holdDefend();
  return true;
}

bool UIButton::onPointerUp(const PointerEvent&) {
  InputManager::CombatInputEvent(actionUp);
  pressed = false;  // the block ends at the button's next update
  return true;
}

// A press is passed on as its pointer event arrives, before any frame hook, too: a fighter whose
// hook runs before this button's then blocks in the frame it was pressed, not one frame later.
void UIButton::holdDefend() const {
  if (updateEveryFrame) InputManager::setDefendHeld(InputManager::DefendSource::Touch, pressed);
}

void UIButton::onFrame() {
  // A held button lights up and turns nearly opaque; at rest the fight shows through it.
  if (auto* g = getComponent<Graphic>())
    g->tint = pressed ? Color{1.35f, 1.35f, 1.35f, 1.5f} : Color{1, 1, 1, 1};
  holdDefend();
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
