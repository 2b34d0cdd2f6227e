// A sound: 16-bit PCM, mono or stereo, and its length in seconds. A short one is decoded into
// memory; a long one (music) stays compressed and is decoded a piece at a time as it plays, so
// minutes of music cost the file's size rather than ten times that. Clips are shared read-only
// between every source that plays them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace rs {

struct AudioClip {
  std::string name;              // the asset name it was loaded as, e.g. "sounds/Drop.ogg"
  int channels = 1;              // 1 or 2, interleaved
  int sampleRate = 44100;        // frames per second
  std::vector<int16_t> samples;  // frames × channels; empty when streamed
  // A streamed clip: the Ogg Vorbis file as read, and how many frames it decodes to.
  std::vector<uint8_t> encoded;
  size_t streamedFrames = 0;

  bool streamed() const { return !encoded.empty(); }
  size_t frameCount() const {
    if (streamed()) return streamedFrames;
    return channels > 0 ? samples.size() / size_t(channels) : 0;
  }
  double length() const { return sampleRate > 0 ? double(frameCount()) / sampleRate : 0.0; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Either a clip or the reason there is none; the reason starts with the clip's name.
struct AudioClipResult {
  AudioClipPtr clip;
  std::string error;
  explicit operator bool() const { return clip != nullptr; }
};

// Decodes WAV (PCM 8/16/24/32-bit integer or 32-bit float) or Ogg Vorbis, told apart by
// their first bytes rather than the file name, so a misnamed file still loads.
AudioClipResult decodeAudioClip(std::span<const uint8_t> bytes, const std::string& name);

// Reads and decodes a file; `name` is what errors and the clip call it.
AudioClipResult loadAudioClipFile(const std::string& path, const std::string& name);

}  // namespace rs
