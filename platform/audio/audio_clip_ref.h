// A clip as a component field: the asset name as written in the data, and the clip it loaded
// (none when the file is missing or broken; the name is kept so that nothing is lost).
#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/convert.h"

namespace rs {

struct AudioClipRef {
  std::string name;
  AudioClipPtr clip;

  AudioClipRef() = default;
  // Loads through AudioClipLibrary; an empty name is no clip.
  explicit AudioClipRef(std::string assetName);
  AudioClipRef(std::string assetName, AudioClipPtr loaded)
      : name(std::move(assetName)), clip(std::move(loaded)) {}

  explicit operator bool() const { return clip != nullptr; }
  double length() const { return clip ? clip->length() : 0.0; }  // seconds
  bool operator==(const AudioClipRef& other) const { return name == other.name; }
};

// In data files a clip is its asset name, "sounds/Drop.ogg", or null for none.
template <>
struct Convert<AudioClipRef> {
  static Json toJson(const AudioClipRef& ref);
  static void fromJson(const Json& j, AudioClipRef& out);
  static std::string typeName() {
    return "a sound asset name such as \"sounds/Drop.ogg\", or null";
  }
};

}  // namespace rs
