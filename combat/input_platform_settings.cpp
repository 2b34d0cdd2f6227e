/*
 * Reduces the settings file to one flag for this build. load reads the resource and passes its
 * text with the compiled-in platform name to parse, which looks that name up under
 * "keepKeyboardAndJoypad". Every return before the last assignment leaves the flag false: an
 * absent field or platform does so silently, a value of the wrong type with a logged error.
 */
#include "combat/input_platform_settings.h"

#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace rs {

// The preprocessor picks the branch, so a build has one fixed answer; the three strings must match
// the platform keys in the file.
const char* InputPlatformSettings::buildPlatform() {
#if defined(__ANDROID__)
  return "phone";
#elif defined(__EMSCRIPTEN__)
  return "browser";
#else
  return "desktop";
#endif
}

InputPlatformSettings InputPlatformSettings::load(World& world) {
  std::optional<std::string> text = world.resources().readText(kResourceName);
  if (!text) return {};
  return parse(*text, buildPlatform());
}

InputPlatformSettings InputPlatformSettings::parse(const std::string& text,
                                                   const std::string& platform) {
  const std::string file = kResourceName;
  nlohmann::json j = readJsonText(text, file, JsonComments::Refused).value;
  if (!j.is_object()) {
    logError(file + ": not a JSON object; keyboard and joypad stay off beside touch");
    return {};
  }
  InputPlatformSettings settings;
  auto it = j.find("keepKeyboardAndJoypad");
  if (it == j.end()) return settings;
  if (!it->is_object()) {
    logError(file +
             ": field \"keepKeyboardAndJoypad\": expected an object of platform: "
             "true or false");
    return settings;
  }
  auto value = it->find(platform);
  if (value == it->end()) return settings;
  // Checked first because get<bool>() throws on other types: 1 or "true" is logged and leaves the
  // flag false.
  if (!value->is_boolean()) {
    logError(file + ": field \"keepKeyboardAndJoypad/" + platform + "\": expected true or false");
    return settings;
  }
  settings.keepKeyboardAndJoypad = value->get<bool>();
  return settings;
}

}  // namespace rs
