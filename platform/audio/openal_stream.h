// A streamed clip playing on one OpenAL source: a few buffers queued on the source, each refilled
// with the next piece of the decode once the source has played it. Looping is done here, by
// starting the decode over at the file's end, since OpenAL's own looping would repeat only the
// buffers queued.
#pragma once

#include <AL/al.h>

#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/vorbis_stream.h"

namespace rs {

class OpenAlStream {
 public:
  // nullptr (logged) when the clip cannot be decoded or OpenAL has no buffers for it.
  static std::unique_ptr<OpenAlStream> open(const AudioClipPtr& clip, bool loop);
  ~OpenAlStream();  // the source must have let go of the buffers (AL_BUFFER 0) first
  OpenAlStream(const OpenAlStream&) = delete;
  OpenAlStream& operator=(const OpenAlStream&) = delete;

  // Queues the first pieces on `source` (stopped, no buffer) and starts it.
  void start(ALuint source);
  // Refills and requeues the buffers the source has played; restarts a source that ran dry
  // before the decode ended (a long frame).
  void refill(ALuint source);
  // Turning the loop off lets the pass playing finish: a next pass already queued is dropped.
  void setLoop(ALuint source, bool loop);
  // The decode has reached its end and the source has played everything queued.
  bool finished(ALuint source) const;

 private:
  // 1.5 s queued at 44.1 kHz, in pieces of 0.19 s: a refill decodes about a quarter of a
  // millisecond's worth on a desktop core, so no frame takes a large share of the decode.
  static constexpr int kBuffers = 8;
  static constexpr size_t kBufferFrames = 8192;

  // Where in the file a queued buffer's frames come from; a buffer never spans the loop point.
  struct Piece {
    uint64_t firstFrame = 0;
    size_t frames = 0;
  };

  OpenAlStream(AudioClipPtr clip, std::unique_ptr<VorbisStream> decoder, bool loop);
  // Decodes the next piece into `buffer` and queues it; false at the end (or on a fault, logged).
  bool queueNext(ALuint source, ALuint buffer);
  // Drops everything queued and goes on from `frame` of the file.
  void restartAt(ALuint source, uint64_t frame);

  AudioClipPtr clip_;  // holds the compressed bytes the decoder reads
  std::unique_ptr<VorbisStream> decoder_;
  bool loop_ = false;
  bool ended_ = false;
  std::array<ALuint, kBuffers> buffers_{};
  std::deque<Piece> queued_;  // in the source's queue order, played ones included until unqueued
  std::vector<int16_t> piece_;
};

}  // namespace rs
