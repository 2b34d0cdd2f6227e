// A clip as a component field: the asset name as written in the data, and the clip it loads
// (none when the file is missing or broken; the name is kept so that nothing is lost). The
// decoding runs in the background from the moment the field is set; the first use waits for it.
#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/background_decoder.h"
#include "platform/core/convert.h"

namespace rs {

struct AudioClipRef {
  std::string name;

  AudioClipRef() = default;
  // Finds the file and queues it through AudioClipLibrary; an empty name is no clip.
  explicit AudioClipRef(std::string assetName);
  AudioClipRef(std::string assetName, AudioClipPtr loaded);

  // The decoded clip, waiting for it if it is still being decoded.
  AudioClipPtr clip() const;
  // True once clip() would not wait.
  bool ready() const;
  // A long file (music) that takes a while to decode.
  bool large() const;
  // Asks for this clip to be decoded before the others waiting.
  void prefer() const;
  explicit operator bool() const { return clip() != nullptr; }
  double length() const;  // seconds
  bool operator==(const AudioClipRef& other) const { return name == other.name; }

 private:
  PendingAudioClipPtr pending_;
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
