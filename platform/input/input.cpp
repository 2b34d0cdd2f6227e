/*
 * Forwards each static input query to the state of the current world's InputSystem, looked up
 * again on every call, so a world must exist before any of these is used.
 */
#include "platform/input/input.h"

#include <set>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"

namespace rs {
namespace {

const InputState& current() {
  return InputSystem::of(world()).state();
}

}  // namespace

bool Input::held(KeyCode key) {
  return current().held(key);
}
bool Input::wentDown(KeyCode key) {
  return current().wentDown(key);
}
bool Input::wentUp(KeyCode key) {
  return current().wentUp(key);
}

bool Input::lostFocus() {
  return current().lostFocus();
}

float Input::axis(const std::string& name) {
  if (std::optional<float> value = current().axis(name)) return *value;
  // insert().second is true only for a name not seen before, so a caller asking every frame logs
  // each unknown name once per process.
  static std::set<std::string> reported;
  if (reported.insert(name).second)
    logError("unknown input axis \"" + name + "\" (the axes are \"" + kAxisLeftRight + "\" and \"" +
             kAxisUpDown + "\")");
  return 0;
}

const std::vector<PointerChange>& Input::pointerChanges() {
  return current().pointerChanges();
}

}  // namespace rs
