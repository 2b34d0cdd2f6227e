/*
 * Turns an Ogg Vorbis file in memory into a clip that holds either its decoded samples or, when
 * those would be too large, the compressed bytes for streaming. Both kinds are decoded to the end
 * here, so faults, oversized sounds and empty streams are refused at load.
 */
#include "platform/audio/vorbis_decoder.h"

#include <cstring>

#include "platform/audio/vorbis_stream.h"
#include "platform/core/outside_limits.h"

namespace rs {

bool looksLikeOgg(std::span<const uint8_t> bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

AudioClipResult decodeVorbis(std::span<const uint8_t> bytes, const std::string& name,
                             size_t streamAboveDecodedBytes) {
  if (!looksLikeOgg(bytes)) return {nullptr, name + ": not an Ogg file"};
  std::string error;
  std::unique_ptr<VorbisStream> stream = VorbisStream::open(bytes, name, error);
  if (!stream) return {nullptr, error};
  const size_t channels = size_t(stream->channels());

  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->channels = stream->channels();
  clip->sampleRate = stream->sampleRate();
  // One second of 48 kHz stereo counts as 48000 * 2 * 2 = 192000 bytes.
  const uint64_t declaredBytes = stream->declaredFrames() * channels * sizeof(int16_t);
  const bool streamed = declaredBytes > streamAboveDecodedBytes;

  constexpr size_t kPieceFrames = 4096;
  std::vector<int16_t> piece(kPieceFrames * channels);
  size_t decodedSamples = 0;
  while (true) {
    long frames = stream->read(piece.data(), kPieceFrames, error);
    if (frames == 0) break;
    if (frames < 0) return {nullptr, error};
    const size_t samples = size_t(frames) * channels;
    // Checked before the piece is stored and for streamed clips too; a count exactly at the limit
    // still loads.
    if (decodedSamples + samples > limits::kMaxSoundSamples)
      return {nullptr, name + ": decodes to more than " + std::to_string(limits::kMaxSoundSamples) +
                           " samples; not loaded"};
    decodedSamples += samples;
    if (!streamed)
      clip->samples.insert(clip->samples.end(), piece.begin(), piece.begin() + long(samples));
  }
  if (decodedSamples == 0) return {nullptr, name + ": Ogg Vorbis stream holds no sound"};
  if (streamed) {
    // Copied because the span does not own its bytes, while the clip is decoded from them later.
    clip->encoded.assign(bytes.begin(), bytes.end());
    // The length comes from the frames really decoded, not from the declared count.
    clip->streamedFrames = decodedSamples / channels;
  }
  return {std::move(clip), {}};
}

}  // namespace rs
