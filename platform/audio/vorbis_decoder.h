// Ogg Vorbis files (the reference libvorbisfile, reading from memory) for decodeAudioClip.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/audio_clip.h"

namespace rs {

// A file that decodes to more than this stays compressed and streams as it plays (the music;
// every sound effect is well below it: 1 MiB is about six seconds of 44.1 kHz stereo).
inline constexpr size_t kStreamAboveDecodedBytes = size_t{1} << 20;

bool looksLikeOgg(std::span<const uint8_t> bytes);
// The whole file is decoded either way, so broken data is found when the clip loads, not
// halfway through its play; a streamed clip keeps only the file and the frame count.
AudioClipResult decodeVorbis(std::span<const uint8_t> bytes, const std::string& name,
                             size_t streamAboveDecodedBytes = kStreamAboveDecodedBytes);

}  // namespace rs
