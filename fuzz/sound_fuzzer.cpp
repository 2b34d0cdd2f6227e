// WAV and Ogg Vorbis bytes, decoded into memory and kept compressed for streaming.
#include <cstddef>
#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/audio/vorbis_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rs::decodeAudioClip({data, size}, "sounds/Fuzz");
  if (rs::looksLikeOgg({data, size})) rs::decodeVorbis({data, size}, "sounds/Fuzz", 0);
  return 0;
}
