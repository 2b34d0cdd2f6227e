/*
 * Keeps one name per key in a table indexed by the key's numeric value, and answers lookups in
 * both directions from it. The table is built on first use and never changes afterwards, so the
 * views and spans handed out stay valid while the program runs. The name list and the enum entries
 * for data files are derived from the same table, so they cannot disagree with it.
 */
#include "platform/input/key_code.h"

#include <array>
#include <cctype>

namespace rs {
namespace {

struct KeyNames {
  std::array<std::string, kKeyCodeCount> names;
  std::array<KeyCode, kKeyCodeCount - 1> keys;

  // Letters, digits and joystick buttons are filled by offset from the first of their run, so each
  // run must stay contiguous in the enum. A key added there without a name here would read as an
  // empty string.
  KeyNames() {
    names[size_t(KeyCode::None)] = "None";
    names[size_t(KeyCode::Left)] = "Left";
    names[size_t(KeyCode::Right)] = "Right";
    names[size_t(KeyCode::Up)] = "Up";
    names[size_t(KeyCode::Down)] = "Down";
    for (int i = 0; i < 26; ++i) names[size_t(KeyCode::A) + i] = std::string(1, char('A' + i));
    for (int i = 0; i < 10; ++i) names[size_t(KeyCode::Digit0) + i] = std::string(1, char('0' + i));
    names[size_t(KeyCode::Space)] = "Space";
    names[size_t(KeyCode::Return)] = "Return";
    names[size_t(KeyCode::Escape)] = "Escape";
    for (int i = 0; i < 4; ++i)
      names[size_t(KeyCode::JoystickButton0) + i] = "joystick button " + std::to_string(i);
    // Shifted by one to leave out None: keys[0] is KeyCode(1), Left.
    for (size_t i = 1; i < kKeyCodeCount; ++i) keys[i - 1] = KeyCode(i);
  }
};

const KeyNames& table() {
  static const KeyNames names;
  return names;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
  return true;
}

}  // namespace

// A value outside the enum reads as "None" instead of indexing past the table.
std::string_view keyName(KeyCode key) {
  size_t index = size_t(key);
  return index < kKeyCodeCount ? std::string_view(table().names[index]) : "None";
}

// The scan starts at 0, so "none" gives KeyCode::None, while an unknown or empty text gives
// nullopt.
std::optional<KeyCode> keyFromName(std::string_view name) {
  for (size_t i = 0; i < kKeyCodeCount; ++i)
    if (equalsIgnoringCase(name, table().names[i])) return KeyCode(i);
  return std::nullopt;
}

std::span<const KeyCode> allKeys() {
  return table().keys;
}

std::string keyNameList() {
  std::string list;
  for (KeyCode key : allKeys()) {
    if (!list.empty()) list += ", ";
    list += keyName(key);
  }
  return list;
}

}  // namespace rs

const std::vector<std::pair<std::string, int>>& rs::EnumNames<rs::KeyCode>::entries() {
  static const std::vector<std::pair<std::string, int>> list = [] {
    std::vector<std::pair<std::string, int>> names;
    for (size_t i = 0; i < kKeyCodeCount; ++i)
      names.emplace_back(std::string(keyName(KeyCode(i))), int(i));
    return names;
  }();
  return list;
}
