/*
 * Turns stick and key input into at most one step per frame, moves the focus by it, and clicks the
 * focused button on a press. Enabling restarts the press delay and focuses the first button;
 * disabling clears the marks. The delay uses real time, so it also runs out while the game is
 * paused.
 */
#include "match/menu_key_navigation.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"

namespace rs {
namespace {

constexpr float kStickPush = 0.5f;

// An inactive button gives null, so it can hold the focus but cannot be pressed.
Button* buttonOf(const ObjectRef& ref) {
  Object* o = ref.get();
  return o && o->activeInHierarchy() ? o->getComponent<Button>() : nullptr;
}

void showFocus(const ObjectRef& ref, bool on) {
  Object* o = ref.get();
  if (!o) return;
  if (auto* button = o->getComponent<Button>()) button->focused = on;
  for (Object* child : o->transform().children())
    if (child->name() == "Focus") child->setActive(on);
}

}  // namespace

void MenuKeyNavigation::onEnable() {
  lastStickStep_ = 0;
  openedAt_ = world().clock().realTime;
  Focus(0);
}

void MenuKeyNavigation::onDisable() {
  for (const ObjectRef& ref : buttons) showFocus(ref, false);
}

void MenuKeyNavigation::Focus(int index) {
  if (buttons.empty()) return;
  const int count = static_cast<int>(buttons.size());
  // The remainder of a negative number is negative in C++, hence the added count: with 4 buttons,
  // -1 becomes 3 and 4 becomes 0.
  focusIndex = ((index % count) + count) % count;
  for (int i = 0; i < count; ++i) showFocus(buttons[size_t(i)], i == focusIndex);
}

int MenuKeyNavigation::stickStep() {
  const float x = Input::axis("Joypad Left-Right");
  const float y = Input::axis("Joypad Up-Down");
  int step = 0;
  // The axis pushed further decides, and a tie goes to left-right.
  if (std::abs(x) >= kStickPush || std::abs(y) >= kStickPush)
    step = std::abs(x) >= std::abs(y) ? (x > 0 ? 1 : -1) : (y > 0 ? -1 : 1);  // up goes back
  // A held stick steps once; it must centre or reverse to step again.
  const int edge = step != lastStickStep_ ? step : 0;
  lastStickStep_ = step;
  return edge;
}

void MenuKeyNavigation::onFrame() {
  if (buttons.empty()) return;
  // Read before the keys so the stick's last state stays current; a key then overrides its step.
  int step = stickStep();
  if (Input::wentDown(KeyCode::Left) || Input::wentDown(KeyCode::Up)) step = -1;
  if (Input::wentDown(KeyCode::Right) || Input::wentDown(KeyCode::Down)) step = 1;
  if (step != 0) Focus(focusIndex + step);
  const bool press = Input::wentDown(KeyCode::Return) || Input::wentDown(KeyCode::JoystickButton0);
  // An early press is dropped, not saved for later.
  if (!press || world().clock().realTime - openedAt_ < armSeconds) return;
  if (Button* button = buttonOf(buttons[size_t(focusIndex)])) button->Click();
}

namespace {

void registerMenuKeyNavigation() {
  registerComponent<MenuKeyNavigation>("MenuKeyNavigation")
      .field("buttons", &MenuKeyNavigation::buttons)
      .field("focusIndex", &MenuKeyNavigation::focusIndex)
      .field("armSeconds", &MenuKeyNavigation::armSeconds)
      .op("Focus", &MenuKeyNavigation::Focus);
}

}  // namespace

RS_REGISTER_TYPES(registerMenuKeyNavigation);

}  // namespace rs
