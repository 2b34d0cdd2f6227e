// What the command line asked of the game itself ("player", "opponents", "autoplay",
// "botLevel", "mode", ...), for the components that set up a scene to read. Empty in tests
// unless a test fills it.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace rs {

inline nlohmann::json& launchOptions() {
  static nlohmann::json options = nlohmann::json::object();
  return options;
}

// One line the game leaves for the end of a headless run ("winner ..., time ..., hits ...");
// the app prints it after the last frame.
inline std::string& runSummary() {
  static std::string summary;
  return summary;
}

}  // namespace rs
