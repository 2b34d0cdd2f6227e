/*
 * Turns the browser's name for a physical key into the game's key, by arithmetic for letters and
 * digits and from a short table for the rest.
 */
#include <utility>

#include "platform/backend/web/web_input.h"

namespace rs {

std::optional<KeyCode> keyFromBrowserCode(std::string_view code) {
  // Relies on KeyCode listing letters and digits in unbroken runs: "KeyC" gives A + 2.
  auto offset = [](KeyCode first, char c, char base) { return KeyCode(int(first) + (c - base)); };
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
    return offset(KeyCode::A, code[3], 'A');
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
    return offset(KeyCode::Digit0, code[5], '0');
  // Numpad digits share the top row's keys. The length check leaves "NumpadEnter" to the table.
  if (code.size() == 7 && code.starts_with("Numpad") && code[6] >= '0' && code[6] <= '9')
    return offset(KeyCode::Digit0, code[6], '0');
  static constexpr std::pair<std::string_view, KeyCode> kNamed[] = {
      {"ArrowLeft", KeyCode::Left},     {"ArrowRight", KeyCode::Right},
      {"ArrowUp", KeyCode::Up},         {"ArrowDown", KeyCode::Down},
      {"Space", KeyCode::Space},        {"Enter", KeyCode::Return},
      {"NumpadEnter", KeyCode::Return}, {"Escape", KeyCode::Escape},
      {"BrowserBack", KeyCode::Escape},
  };
  for (const auto& [name, key] : kNamed)
    if (code == name) return key;
  return std::nullopt;
}

}  // namespace rs
