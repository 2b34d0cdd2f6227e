// How the local ad client behaves, from one asset file (settings/AdClient.json): whether
// placements fill, how long initialisation and a fill take, how long a video plays (all in
// real seconds) and the test device the game registers.
#pragma once

#include <string>

namespace rs {

class Resources;

struct LocalAdSettings {
  static constexpr const char* kResourceName = "settings/AdClient.json";

  bool fill = true;               // false: no placement ever becomes available
  double initDelaySeconds = 1.0;  // from initialize to the initialisation-succeeded notification
  double fillDelaySeconds = 2.0;  // from a preparation to an available video
  double videoSeconds = 5.0;      // a video's length
  std::string testDeviceId;

  // The file's values over the defaults. A missing file keeps the defaults; a field that does
  // not fit keeps its default with one error line naming the file, the field and the value.
  static LocalAdSettings load(const Resources& resources);
  // The same from text, `file` naming it in errors.
  static LocalAdSettings parse(const std::string& text, const std::string& file);
};

}  // namespace rs
