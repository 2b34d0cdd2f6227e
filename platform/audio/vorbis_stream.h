// An Ogg Vorbis file in memory decoded a piece at a time (the reference libvorbisfile): the whole
// decode of a short sound and the playing of a long one that stays compressed both read it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace rs {

class VorbisStream {
 public:
  // Reads the headers of `bytes`, which must outlive the stream; nullptr and `error` (starting
  // with `name`) when they are not a Vorbis stream of 1 or 2 channels at a usable rate.
  static std::unique_ptr<VorbisStream> open(std::span<const uint8_t> bytes, const std::string& name,
                                            std::string& error);
  ~VorbisStream();
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;

  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  // What the headers say the file decodes to; 0 when they do not say.
  uint64_t declaredFrames() const;

  // Decodes up to `frames` interleaved 16-bit frames into `out`: how many it wrote, 0 at the
  // end of the file, or -1 when the data is broken (`error` then says where).
  long read(int16_t* out, size_t frames, std::string& error);
  // To frame `frame` (0: the first, for a loop's next pass); false when the file cannot seek.
  bool seek(uint64_t frame);
  uint64_t position() const { return position_; }  // the frame the next read starts at

 private:
  struct Decoder;  // libvorbisfile's types stay in the .cpp
  VorbisStream(std::unique_ptr<Decoder> decoder, std::string name);

  std::unique_ptr<Decoder> decoder_;
  std::string name_;
  int channels_ = 0;
  int sampleRate_ = 0;
  uint64_t position_ = 0;
};

}  // namespace rs
