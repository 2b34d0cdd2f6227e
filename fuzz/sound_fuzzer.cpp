// WAV and Ogg Vorbis bytes.
#include <cstddef>
#include <cstdint>

#include "platform/audio/audio_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rs::decodeAudioClip({data, size}, "sounds/Fuzz");
  return 0;
}
