#include "platform/audio/vorbis_decoder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <vorbis/vorbisfile.h>

#include "platform/core/outside_limits.h"

namespace rs {
namespace {

// The file's bytes as a stream libvorbisfile reads through its callbacks.
struct MemoryStream {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

size_t readMemory(void* out, size_t size, size_t count, void* source) {
  auto* s = static_cast<MemoryStream*>(source);
  if (size == 0) return 0;
  size_t items = std::min(count, (s->bytes.size() - s->at) / size);
  std::memcpy(out, s->bytes.data() + s->at, items * size);
  s->at += items * size;
  return items;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* s = static_cast<MemoryStream*>(source);
  ogg_int64_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? ogg_int64_t(s->at)
                                          : ogg_int64_t(s->bytes.size());
  ogg_int64_t to = base + offset;
  if (to < 0 || to > ogg_int64_t(s->bytes.size())) return -1;
  s->at = size_t(to);
  return 0;
}

long tellMemory(void* source) {
  return long(static_cast<MemoryStream*>(source)->at);
}

// Closes the decoder however the decode ends.
struct OpenFile {
  OggVorbis_File file{};
  bool open = false;
  ~OpenFile() {
    if (open) ov_clear(&file);
  }
};

}  // namespace

bool looksLikeOgg(std::span<const uint8_t> bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

AudioClipResult decodeVorbis(std::span<const uint8_t> bytes, const std::string& name) {
  if (!looksLikeOgg(bytes)) return {nullptr, name + ": not an Ogg file"};
  MemoryStream stream{bytes};
  OpenFile ogg;
  ov_callbacks callbacks{&readMemory, &seekMemory, nullptr, &tellMemory};
  if (ov_open_callbacks(&stream, &ogg.file, nullptr, 0, callbacks) != 0)
    return {nullptr, name + ": Ogg Vorbis data could not be decoded (broken or not Vorbis)"};
  ogg.open = true;
  // One logical stream; a chained file with another layout later is refused below.
  const vorbis_info* info = ov_info(&ogg.file, -1);
  if (!info) return {nullptr, name + ": Ogg Vorbis stream has no header"};
  const int channels = info->channels;
  if (channels != 1 && channels != 2)
    return {nullptr, name + ": unsupported channel count " + std::to_string(channels) +
                         " (expected 1 or 2)"};
  if (info->rate < 1000 || info->rate > 384000)
    return {nullptr, name + ": sample rate " + std::to_string(info->rate) +
                         " is out of range (1000-384000)"};

  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->channels = channels;
  clip->sampleRate = int(info->rate);
  char buffer[8192];
  int section = 0;
  while (true) {
    long got = ov_read(&ogg.file, buffer, sizeof buffer, /*bigendianp=*/0, /*word=*/2,
                       /*sgned=*/1, &section);
    if (got == 0) break;
    if (got == OV_HOLE) continue;  // a gap in the data: skip it, as players do
    if (got < 0)
      return {nullptr, name + ": Ogg Vorbis data is broken after " +
                           std::to_string(clip->samples.size() / size_t(channels)) + " frames"};
    const vorbis_info* now = ov_info(&ogg.file, section);
    if (!now || now->channels != channels || now->rate != info->rate)
      return {nullptr, name + ": Ogg Vorbis streams with different layouts are chained"};
    const size_t samples = size_t(got) / sizeof(int16_t);
    if (clip->samples.size() + samples > limits::kMaxSoundSamples)
      return {nullptr, name + ": decodes to more than " + std::to_string(limits::kMaxSoundSamples) +
                           " samples; not loaded"};
    const size_t first = clip->samples.size();
    clip->samples.resize(first + samples);
    std::memcpy(clip->samples.data() + first, buffer, samples * sizeof(int16_t));
  }
  if (clip->samples.empty()) return {nullptr, name + ": Ogg Vorbis stream holds no sound"};
  return {std::move(clip), {}};
}

}  // namespace rs
