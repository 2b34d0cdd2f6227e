/*
 * Turns a RIFF/WAVE file in memory into an AudioClip of interleaved 16-bit samples. decodeWav
 * walks the chunks, noting the format and where the sample data lies, and checks and converts only
 * after the walk, so the two chunks may come in either order. A failure returns a null clip and a
 * message that starts with the file's name.
 */
#include "platform/audio/wav_decoder.h"

#include <cstring>
#include <optional>

namespace rs {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Built byte by byte, so it works at odd addresses and on a host of either byte order.
uint16_t readU16(const uint8_t* p) {
  return uint16_t(p[0] | (p[1] << 8));
}
uint32_t readU32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

struct WavFormat {
  uint16_t encoding = 0;
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
};

AudioClipResult fail(const std::string& name, const std::string& why) {
  return {nullptr, name + ": " + why};
}

// The format must have passed checkFormat: the last case takes any other width as 32 bits, and p
// needs a whole sample behind it.
int16_t convertSample(const uint8_t* p, const WavFormat& f) {
  if (f.encoding == kFormatFloat) {
    float v;
    std::memcpy(&v, p, sizeof v);
    if (!(v == v)) v = 0;  // NaN
    v = v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
    // The clamp above keeps the product within int16_t. The fraction is dropped: 0.5 gives 16383,
    // and -1 gives -32767.
    return int16_t(v * 32767.0f);
  }
  switch (f.bitsPerSample) {
    case 8:
      // Silence is 128 and becomes 0; byte 0 becomes -32768 and byte 255 becomes 32512.
      return int16_t((int(p[0]) - 128) << 8);  // 8-bit WAV is unsigned
    case 16:
      return int16_t(readU16(p));
    case 24:
      return int16_t(readU16(p + 1));  // keep the top 16 of 24 bits
    default:
      return int16_t(readU16(p + 2));  // 32-bit: top 16 bits
  }
}

// Returns the reason for a refusal, or nullopt when the format can be converted.
std::optional<std::string> checkFormat(const WavFormat& f) {
  bool integer = f.encoding == kFormatPcm && (f.bitsPerSample == 8 || f.bitsPerSample == 16 ||
                                              f.bitsPerSample == 24 || f.bitsPerSample == 32);
  bool floating = f.encoding == kFormatFloat && f.bitsPerSample == 32;
  if (!integer && !floating)
    return "unsupported WAV encoding " + std::to_string(f.encoding) + " with " +
           std::to_string(f.bitsPerSample) +
           " bits per sample (expected PCM 8/16/24/32-bit or 32-bit float)";
  if (f.channels != 1 && f.channels != 2)
    return "unsupported channel count " + std::to_string(f.channels) + " (expected 1 or 2)";
  if (f.sampleRate < 1000 || f.sampleRate > 384000)
    return "sample rate " + std::to_string(f.sampleRate) + " is out of range (1000-384000)";
  // Samples must be packed without gaps, as the conversion loop steps by sample size alone: 24-bit
  // stereo needs 2 * 3 = 6. This also keeps blockAlign above zero for the division into frames.
  if (f.blockAlign != f.channels * (f.bitsPerSample / 8))
    return "block align " + std::to_string(f.blockAlign) + " does not match " +
           std::to_string(f.channels) + " channels of " + std::to_string(f.bitsPerSample) + " bits";
  return std::nullopt;
}

}  // namespace

bool looksLikeWav(std::span<const uint8_t> bytes) {
  return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
         std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

AudioClipResult decodeWav(std::span<const uint8_t> bytes, const std::string& name) {
  if (!looksLikeWav(bytes)) return fail(name, "not a RIFF/WAVE file");

  std::optional<WavFormat> format;
  std::span<const uint8_t> data;
  bool haveData = false;
  size_t at = 12;
  // A chunk header takes 8 bytes; a shorter tail is ignored.
  while (at + 8 <= bytes.size()) {
    const uint8_t* header = bytes.data() + at;
    uint32_t size = readU32(header + 4);
    size_t bodyAt = at + 8;
    // The loop condition keeps bodyAt within the file, so the subtraction cannot wrap, while
    // adding size to bodyAt could where size_t is 32 bits.
    if (size > bytes.size() - bodyAt) {
      return fail(name, "WAV chunk '" + std::string(reinterpret_cast<const char*>(header), 4) +
                            "' is cut short (declares " + std::to_string(size) +
                            " bytes, the file has " + std::to_string(bytes.size() - bodyAt) + ")");
    }
    const uint8_t* body = bytes.data() + bodyAt;
    if (std::memcmp(header, "fmt ", 4) == 0) {
      if (size < 16) return fail(name, "WAV 'fmt ' chunk is too short");
      WavFormat f;
      f.encoding = readU16(body);
      f.channels = readU16(body + 2);
      f.sampleRate = readU32(body + 4);
      f.blockAlign = readU16(body + 12);
      f.bitsPerSample = readU16(body + 14);
      // The extensible form keeps the real encoding in the first two bytes of its sub-format, at
      // offset 24, hence the 26 bytes. A shorter chunk keeps 0xFFFE, which checkFormat refuses.
      if (f.encoding == kFormatExtensible && size >= 26) f.encoding = readU16(body + 24);
      // A later chunk of the same kind replaces the earlier one.
      format = f;
    } else if (std::memcmp(header, "data", 4) == 0) {
      data = bytes.subspan(bodyAt, size);
      haveData = true;
    }
    // A 5-byte body is stepped over as 6.
    at = bodyAt + size + (size & 1);  // chunks are padded to even sizes
  }

  if (!format) return fail(name, "WAV 'fmt ' chunk is missing");
  if (!haveData) return fail(name, "WAV 'data' chunk is missing");
  if (auto why = checkFormat(*format)) return fail(name, *why);

  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->channels = format->channels;
  clip->sampleRate = int(format->sampleRate);
  size_t bytesPerSample = format->bitsPerSample / 8;
  // An incomplete last frame is dropped: 10 bytes at a block align of 4 give 2 frames.
  size_t frames = data.size() / format->blockAlign;
  clip->samples.resize(frames * format->channels);
  for (size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = convertSample(data.data() + i * bytesPerSample, *format);
  return {std::move(clip), {}};
}

}  // namespace rs
