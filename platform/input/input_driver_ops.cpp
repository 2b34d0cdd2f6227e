/*
 * Lets driver requests press keys, move joypad axes and drop focus in a given world. Each op
 * checks its fields before touching the InputState and throws DriverError on a bad one, so a
 * refused request changes nothing. Accepted changes go to the live state, and readers see them
 * after the next beginFrame().
 */
#include <cmath>

#include "platform/core/driver.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/input/input_types.h"

namespace rs {
namespace {

using nlohmann::json;

// The contains() check has to come first: operator[] on a const json is undefined for an absent
// key.
const json& need(const json& request, const char* key) {
  if (!request.contains(key)) throw DriverError(std::string("missing \"") + key + "\"");
  return request[key];
}

json keyOp(World& world, const json& request) {
  const json& name = need(request, "key");
  const json& down = need(request, "down");
  if (!name.is_string()) throw DriverError("\"key\" must be a key name");
  std::optional<KeyCode> key = keyFromName(name.get<std::string>());
  // None is refused here because setKey() ignores it silently, and the reply would then report a
  // press that never happened.
  if (!key || *key == KeyCode::None)
    throw DriverError("unknown key \"" + name.get<std::string>() + "\"; the keys are " +
                      keyNameList());
  if (!down.is_boolean()) throw DriverError("\"down\" must be true or false");
  InputSystem::of(world).state().setKey(*key, down.get<bool>(), kDriverSource);
  return {{"key", keyName(*key)}, {"down", down}};
}

json axisOp(World& world, const json& request) {
  const json& name = need(request, "name");
  const json& value = need(request, "value");
  if (!name.is_string()) throw DriverError("\"name\" must be an axis name");
  std::string axisName = name.get<std::string>();
  JoypadAxis axis;
  if (axisName == kAxisLeftRight)
    axis = JoypadAxis::LeftRight;
  else if (axisName == kAxisUpDown)
    axis = JoypadAxis::UpDown;
  else
    throw DriverError("unknown axis \"" + axisName + "\"; the axes are \"" +
                      std::string(kAxisLeftRight) + "\" and \"" + kAxisUpDown + "\"");
  // Checked before setAxis(), which would quietly turn 1.5 into 1 while the reply still echoed
  // 1.5.
  if (!value.is_number() || !std::isfinite(value.get<double>()) ||
      std::abs(value.get<double>()) > 1.0)
    throw DriverError("\"value\" must be a number from -1 to 1");
  InputSystem::of(world).state().setAxis(axis, value.get<float>(), kDriverSource);
  return {{"name", axisName}, {"value", value}};
}

// {"op":"focus","focused":false}: the window loses focus, as when a phone app is sent away.
json focusOp(World& world, const json& request) {
  const json& focused = need(request, "focused");
  if (!focused.is_boolean()) throw DriverError("\"focused\" must be true or false");
  // Only false has an effect; true is accepted and echoed, as focus returning changes nothing in
  // the state.
  if (!focused.get<bool>()) InputSystem::of(world).state().focusLost();
  return {{"focused", focused}};
}

}  // namespace

void registerInputTypes() {
  Driver::addOp("key", keyOp);
  Driver::addOp("axis", axisOp);
  Driver::addOp("focus", focusOp);
}

}  // namespace rs
