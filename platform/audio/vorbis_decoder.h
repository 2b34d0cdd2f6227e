// Ogg Vorbis reader (the reference libvorbisfile, reading from memory) used by decodeAudioClip.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/audio_clip.h"

namespace rs {

bool looksLikeOgg(std::span<const uint8_t> bytes);
AudioClipResult decodeVorbis(std::span<const uint8_t> bytes, const std::string& name);

}  // namespace rs
