// The hero picked on the single-fighter select screen, for the spawn point and the HUD
// portrait; empty unless that screen filled it.
#pragma once

#include <string>

namespace rs {

struct GlobalPlayerData {
  static inline std::string Player1Template;    // a fighter template name
  static inline std::string PlayerHUDPortrait;  // a picture
};

}  // namespace rs
