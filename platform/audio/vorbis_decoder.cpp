#include "platform/audio/vorbis_decoder.h"

#include <cstdlib>
#include <cstring>

// The implementation lives in Debian's libstb; this file only needs the declarations.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace rs {

bool looksLikeOgg(std::span<const uint8_t> bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

AudioClipResult decodeVorbis(std::span<const uint8_t> bytes, const std::string& name) {
  if (!looksLikeOgg(bytes)) return {nullptr, name + ": not an Ogg file"};
  if (bytes.size() > size_t(INT32_MAX)) return {nullptr, name + ": Ogg file is too large"};

  int channels = 0;
  int sampleRate = 0;
  short* decoded = nullptr;
  int frames =
      stb_vorbis_decode_memory(bytes.data(), int(bytes.size()), &channels, &sampleRate, &decoded);
  if (frames < 0 || decoded == nullptr) {
    std::free(decoded);
    return {nullptr, name + ": Ogg Vorbis data could not be decoded (broken or not Vorbis)"};
  }
  if (channels != 1 && channels != 2) {
    std::free(decoded);
    return {nullptr, name + ": unsupported channel count " + std::to_string(channels) +
                         " (expected 1 or 2)"};
  }

  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->channels = channels;
  clip->sampleRate = sampleRate;
  clip->samples.assign(decoded, decoded + size_t(frames) * size_t(channels));
  std::free(decoded);
  return {std::move(clip), {}};
}

}  // namespace rs
