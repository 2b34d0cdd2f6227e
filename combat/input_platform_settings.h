// The platform setting of the input layer (settings/input.json): whether the input manager
// keeps keyboard and joypad polling on beside the touch controls. On for desktop and browser
// builds, where a computer without a touch screen would otherwise be unplayable; off for phone
// builds, which take touch only.
//   { "keepKeyboardAndJoypad": { "desktop": true, "browser": true, "phone": false } }
#pragma once

#include <string>

namespace rs {

class World;

struct InputPlatformSettings {
  bool keepKeyboardAndJoypad = false;

  static constexpr const char* kResourceName = "settings/input.json";

  // "phone", "browser" or "desktop": the kind of build this is.
  static const char* buildPlatform();
  // The setting for this build; a missing file keeps touch only, a broken one is logged.
  static InputPlatformSettings load(World& world);
  // The same for a given platform and file text (logs errors as naming `kResourceName`).
  static InputPlatformSettings parse(const std::string& text, const std::string& platform);
};

}  // namespace rs
