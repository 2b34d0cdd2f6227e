/*
 * Turns the bytes of a sound file into a clip or an error text. loadAudioClipFile reads the whole
 * file into memory and hands it to decodeAudioClip, which picks the decoder from the content, not
 * from the file's name.
 */
#include "platform/audio/audio_clip.h"

#include <fstream>
#include <iterator>

#include "platform/audio/vorbis_decoder.h"
#include "platform/audio/wav_decoder.h"
#include "platform/core/guarded_decode.h"
#include "platform/core/outside_limits.h"

namespace rs {

AudioClipResult decodeAudioClip(std::span<const uint8_t> bytes, const std::string& name) {
  if (bytes.empty()) return {nullptr, name + ": the file is empty"};
  AudioClipResult result;
  result.error = decodeGuarded(name, bytes.size(), limits::kMaxDecodedBytes, [&] {
    if (looksLikeWav(bytes))
      result = decodeWav(bytes, name);
    else if (looksLikeOgg(bytes))
      result = decodeVorbis(bytes, name);
    else
      result = {nullptr, name + ": not a WAV or Ogg Vorbis file"};
    return result.error;
  });
  // The text decodeGuarded returned decides here, not the decoder's own: if it is not empty the
  // clip is dropped, so a caller never gets both.
  if (!result.error.empty()) result.clip = nullptr;
  return result;
}

AudioClipResult loadAudioClipFile(const std::string& path, const std::string& name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {nullptr, name + ": cannot open " + path};
  // The extra parentheses keep this from being read as a function declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (in.bad()) return {nullptr, name + ": cannot read " + path};
  return decodeAudioClip(bytes, name);
}

}  // namespace rs
