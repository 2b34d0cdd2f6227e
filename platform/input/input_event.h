// One change of what the player presses, as the input state received it: a key of a source
// going down or up, an axis of a source moving, a pointer pressing, moving, lifting or
// leaving. A recording is a list of these per frame; playing them back into a fresh
// InputState gives the frames the same input.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/input/input_state.h"

namespace rs {

struct InputEvent {
  enum class Kind { Key, Axis, Pointer };
  Kind kind = Kind::Key;
  KeyCode key = KeyCode::None;
  bool down = false;
  JoypadAxis axis = JoypadAxis::LeftRight;
  float value = 0;
  InputSourceId source = kKeyboardSource;
  PointerChange pointer{};
};

// Compact JSON: ["key", name, down, source], ["axis", 0|1, value, source],
// ["pointer", id, "down"|"move"|"up"|"leave", sx, sy, nx, ny].
nlohmann::json inputEventToJson(const InputEvent& event);
// Nothing, with `error` naming what is wrong, for anything else.
std::optional<InputEvent> inputEventFromJson(const nlohmann::json& j, std::string* error);

}  // namespace rs
