#include "platform/audio/audio_clip_ref.h"

#include "platform/audio/audio_clip_library.h"

namespace rs {

AudioClipRef::AudioClipRef(std::string assetName)
    : name(std::move(assetName)), clip(AudioClipLibrary::load(name)) {}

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
