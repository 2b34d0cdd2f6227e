// The keys the game reads, by name. Letters, digits, arrows, Space, Return and Escape (which
// is also the phone's back key), plus the four face buttons of a game controller.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/enum_names.h"

namespace rs {

enum class KeyCode : uint8_t {
  None,
  Left,
  Right,
  Up,
  Down,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Space,
  Return,
  Escape,
  // Face buttons by position: 0 bottom, 1 right, 2 left, 3 top (A, B, X, Y on most pads).
  JoystickButton0,
  JoystickButton1,
  JoystickButton2,
  JoystickButton3,
};

inline constexpr size_t kKeyCodeCount = size_t(KeyCode::JoystickButton3) + 1;

// "Left", "A", "7", "Space", "joystick button 0", ... ("None" for KeyCode::None).
std::string_view keyName(KeyCode key);
// Accepts the names keyName gives, ignoring case; nothing for any other text.
std::optional<KeyCode> keyFromName(std::string_view name);
// Every key but None, in declaration order.
std::span<const KeyCode> allKeys();
// The names, comma-separated, for error messages that list what would have been accepted.
std::string keyNameList();

}  // namespace rs

// Key fields in data files and the driver take the names above ("Z", "joystick button 2").
template <>
struct rs::EnumNames<rs::KeyCode> {
  static const std::vector<std::pair<std::string, int>>& entries();
};
