/*
 * Pairs an asset name with the library's handle for its decode and forwards questions about the
 * clip to the library. Converting from a JSON string builds a new reference, which requests the
 * decode at once.
 */
#include "platform/audio/audio_clip_ref.h"

#include "platform/audio/audio_clip_library.h"

namespace rs {

// request reads the member name, not the moved-from argument; this works because name is declared
// before pending_ and so is initialised first.
AudioClipRef::AudioClipRef(std::string assetName)
    : name(std::move(assetName)), pending_(AudioClipLibrary::request(name)) {}

AudioClipRef::AudioClipRef(std::string assetName, AudioClipPtr loaded)
    : name(std::move(assetName)),
      pending_(loaded ? std::make_shared<PendingAudioClip>(std::move(loaded)) : nullptr) {}

AudioClipPtr AudioClipRef::clip() const {
  return AudioClipLibrary::get(pending_);
}

bool AudioClipRef::ready() const {
  return AudioClipLibrary::ready(pending_);
}

bool AudioClipRef::large() const {
  return AudioClipLibrary::large(pending_);
}

void AudioClipRef::prefer() const {
  AudioClipLibrary::prefer(pending_);
}

double AudioClipRef::length() const {
  AudioClipPtr decoded = clip();
  return decoded ? decoded->length() : 0.0;
}

Json Convert<AudioClipRef>::toJson(const AudioClipRef& ref) {
  if (ref.name.empty()) return nullptr;
  return ref.name;
}

void Convert<AudioClipRef>::fromJson(const Json& j, AudioClipRef& out) {
  if (j.is_null()) {
    out = {};
    return;
  }
  if (!j.is_string()) detail::conversionFailed(typeName(), j);
  out = AudioClipRef(j.get<std::string>());
}

}  // namespace rs
