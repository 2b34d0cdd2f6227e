/*
 * Decodes Ogg Vorbis from a byte span by giving libvorbisfile read, seek and tell callbacks over a
 * cursor into those bytes. open builds a stream only once the headers, channel count and rate have
 * passed, so read can count on channels_ and sampleRate_ being set. read and seek move position_
 * along with the library's own place when they succeed, and read's error message counts from it.
 */
#include "platform/audio/vorbis_stream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <vorbis/vorbisfile.h>

namespace rs {
namespace {

// The file's bytes as a stream libvorbisfile reads through its callbacks.
struct MemoryStream {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

// Follows fread: only whole items are copied. With 10 bytes left, size 4 and count 5, it copies 2
// items and moves the cursor by 8.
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
  // The end itself is a valid place, because libvorbisfile seeks there to measure the file. A
  // refused seek leaves the cursor where it was.
  if (to < 0 || to > ogg_int64_t(s->bytes.size())) return -1;
  s->at = size_t(to);
  return 0;
}

long tellMemory(void* source) {
  return long(static_cast<MemoryStream*>(source)->at);
}

}  // namespace

// libvorbisfile keeps the address of memory for its callbacks, so a Decoder stays at one heap
// address and only its unique_ptr is moved.
struct VorbisStream::Decoder {
  MemoryStream memory;
  OggVorbis_File file{};
  // Set after a successful open, so the destructor does not clear a file that failed to open.
  bool open = false;
  ~Decoder() {
    if (open) ov_clear(&file);
  }
};

VorbisStream::VorbisStream(std::unique_ptr<Decoder> decoder, std::string name)
    : decoder_(std::move(decoder)), name_(std::move(name)) {}

VorbisStream::~VorbisStream() = default;

std::unique_ptr<VorbisStream> VorbisStream::open(std::span<const uint8_t> bytes,
                                                 const std::string& name, std::string& error) {
  auto decoder = std::make_unique<Decoder>();
  decoder->memory.bytes = bytes;
  // No close callback: the bytes belong to the caller.
  ov_callbacks callbacks{&readMemory, &seekMemory, nullptr, &tellMemory};
  if (ov_open_callbacks(&decoder->memory, &decoder->file, nullptr, 0, callbacks) != 0) {
    error = name + ": Ogg Vorbis data could not be decoded (broken or not Vorbis)";
    return nullptr;
  }
  decoder->open = true;
  // One logical stream; a chained file with another layout later is refused while reading.
  const vorbis_info* info = ov_info(&decoder->file, -1);
  if (!info) {
    error = name + ": Ogg Vorbis stream has no header";
    return nullptr;
  }
  if (info->channels != 1 && info->channels != 2) {
    error = name + ": unsupported channel count " + std::to_string(info->channels) +
            " (expected 1 or 2)";
    return nullptr;
  }
  if (info->rate < 1000 || info->rate > 384000) {
    error = name + ": sample rate " + std::to_string(info->rate) + " is out of range (1000-384000)";
    return nullptr;
  }
  std::unique_ptr<VorbisStream> stream(new VorbisStream(std::move(decoder), name));
  stream->channels_ = info->channels;
  stream->sampleRate_ = int(info->rate);
  return stream;
}

uint64_t VorbisStream::declaredFrames() const {
  ogg_int64_t frames = ov_pcm_total(&decoder_->file, -1);
  // ov_pcm_total reports failure as a negative number, which would turn into a huge unsigned
  // count.
  return frames > 0 ? uint64_t(frames) : 0;
}

long VorbisStream::read(int16_t* out, size_t frames, std::string& error) {
  const size_t frameBytes = size_t(channels_) * sizeof(int16_t);
  auto* bytes = reinterpret_cast<char*>(out);
  size_t wanted = frames * frameBytes;
  size_t got = 0;
  // One ov_read often gives less than was asked for, so the loop goes on until the buffer is full
  // or the file ends.
  while (got < wanted) {
    int section = 0;
    long n = ov_read(&decoder_->file, bytes + got, int(std::min<size_t>(wanted - got, 1 << 16)),
                     /*bigendianp=*/0, /*word=*/2, /*sgned=*/1, &section);
    if (n == 0) break;
    if (n == OV_HOLE) continue;  // a gap in the data: skip it, as players do
    if (n < 0) {
      error = name_ + ": Ogg Vorbis data is broken after " +
              std::to_string(position_ + got / frameBytes) + " frames";
      return -1;
    }
    const vorbis_info* now = ov_info(&decoder_->file, section);
    // Checked after each piece, because a chained file can change section at any ov_read, and
    // frameBytes holds only for the layout found by open.
    if (!now || now->channels != channels_ || now->rate != sampleRate_) {
      error = name_ + ": Ogg Vorbis streams with different layouts are chained";
      return -1;
    }
    got += size_t(n);
  }
  // Reached only when no piece failed. In stereo, 4096 bytes are 1024 frames.
  position_ += got / frameBytes;
  return long(got / frameBytes);
}

bool VorbisStream::seek(uint64_t frame) {
  if (ov_pcm_seek(&decoder_->file, ogg_int64_t(frame)) != 0) return false;
  position_ = frame;
  return true;
}

}  // namespace rs
