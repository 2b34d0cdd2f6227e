// RIFF/WAVE reader used by decodeAudioClip.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/audio_clip.h"

namespace rs {

bool looksLikeWav(std::span<const uint8_t> bytes);
AudioClipResult decodeWav(std::span<const uint8_t> bytes, const std::string& name);

}  // namespace rs
