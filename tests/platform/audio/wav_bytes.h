// Builds WAV files byte by byte, so a test can make exactly the file (or the broken file) it
// needs, and tone clips straight in memory.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace rs::test {

struct WavSpec {
  uint16_t encoding = 1;  // 1 PCM, 3 float
  uint16_t channels = 1;
  uint32_t sampleRate = 8000;
  uint16_t bitsPerSample = 16;
  uint32_t frames = 800;
  double amplitude = 0.5;  // of full scale; every channel gets the same square wave
};

inline void putU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
inline void putU32(std::vector<uint8_t>& out, uint32_t v) {
  putU16(out, uint16_t(v));
  putU16(out, uint16_t(v >> 16));
}
inline void putTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

// One sample of a square wave, full scale = 1, in that format's encoding.
inline void putSample(std::vector<uint8_t>& out, const WavSpec& spec, double value) {
  if (spec.encoding == 3) {
    float f = float(value);
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    putU32(out, bits);
    return;
  }
  switch (spec.bitsPerSample) {
    case 8:
      out.push_back(uint8_t(128 + std::lround(value * 127)));
      break;
    case 16:
      putU16(out, uint16_t(int16_t(std::lround(value * 32767))));
      break;
    case 24: {
      auto v = uint32_t(int32_t(std::lround(value * 8388607)));
      out.push_back(uint8_t(v));
      out.push_back(uint8_t(v >> 8));
      out.push_back(uint8_t(v >> 16));
      break;
    }
    default:
      putU32(out, uint32_t(int32_t(std::lround(value * 2147483647.0))));
      break;
  }
}

inline std::vector<uint8_t> wavData(const WavSpec& spec) {
  std::vector<uint8_t> data;
  for (uint32_t i = 0; i < spec.frames; ++i) {
    double value = (i / 4) % 2 ? -spec.amplitude : spec.amplitude;
    for (int c = 0; c < spec.channels; ++c) putSample(data, spec, value);
  }
  return data;
}

inline std::vector<uint8_t> fmtChunk(const WavSpec& spec) {
  std::vector<uint8_t> out;
  putTag(out, "fmt ");
  putU32(out, 16);
  putU16(out, spec.encoding);
  putU16(out, spec.channels);
  putU32(out, spec.sampleRate);
  uint16_t blockAlign = uint16_t(spec.channels * spec.bitsPerSample / 8);
  putU32(out, spec.sampleRate * blockAlign);
  putU16(out, blockAlign);
  putU16(out, spec.bitsPerSample);
  return out;
}

inline std::vector<uint8_t> dataChunk(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out;
  putTag(out, "data");
  putU32(out, uint32_t(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  if (data.size() % 2) out.push_back(0);
  return out;
}

// RIFF header around the given chunks.
inline std::vector<uint8_t> riff(const std::vector<std::vector<uint8_t>>& chunks) {
  std::vector<uint8_t> body;
  putTag(body, "WAVE");
  for (auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
  std::vector<uint8_t> out;
  putTag(out, "RIFF");
  putU32(out, uint32_t(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

inline std::vector<uint8_t> makeWav(const WavSpec& spec) {
  return riff({fmtChunk(spec), dataChunk(wavData(spec))});
}

// A constant-level clip (a square wave of ±amplitude), for level measurements.
inline AudioClipPtr makeToneClip(double seconds, double amplitude = 0.5, int sampleRate = 48000,
                                 const std::string& name = "test/tone.wav") {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = sampleRate;
  clip->channels = 1;
  auto frames = size_t(std::lround(seconds * sampleRate));
  clip->samples.resize(frames);
  auto level = int16_t(std::lround(amplitude * 32767));
  // A 1200 Hz square wave: whole periods in every 1/60 s frame at 48 kHz, so sounds started on
  // different frames stay in phase.
  for (size_t i = 0; i < frames; ++i) clip->samples[i] = (i / 20) % 2 ? int16_t(-level) : level;
  return clip;
}

}  // namespace rs::test
