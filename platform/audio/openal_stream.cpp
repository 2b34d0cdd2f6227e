/*
 * Plays a compressed clip by decoding it piece by piece into a small set of buffers that circulate
 * through the source's queue. start() fills them, and refill() must then be called regularly to
 * recycle the played ones through queueNext(), which marks the stream ended when no more frames
 * come. The queued_ list mirrors the source's own queue, so setLoop() can work out which frame is
 * being heard.
 */
#include "platform/audio/openal_stream.h"

#include <algorithm>

#include "platform/core/log.h"

namespace rs {

std::unique_ptr<OpenAlStream> OpenAlStream::open(const AudioClipPtr& clip, bool loop) {
  std::string error;
  std::unique_ptr<VorbisStream> decoder = VorbisStream::open(clip->encoded, clip->name, error);
  if (!decoder) {
    logError(error + "; it plays silently");
    return nullptr;
  }
  std::unique_ptr<OpenAlStream> stream(new OpenAlStream(clip, std::move(decoder), loop));
  // Clears an earlier error, so that the check below reports on alGenBuffers alone.
  alGetError();
  alGenBuffers(kBuffers, stream->buffers_.data());
  if (alGetError() != AL_NO_ERROR) {
    logError(clip->name + ": OpenAL has no buffers to stream it; it plays silently");
    // Zero tells the destructor that there is nothing to delete.
    stream->buffers_.fill(0);
    return nullptr;
  }
  return stream;
}

// The clip parameter has been moved from by the time piece_ is sized, so the channel count comes
// from clip_, which is declared first.
OpenAlStream::OpenAlStream(AudioClipPtr clip, std::unique_ptr<VorbisStream> decoder, bool loop)
    : clip_(std::move(clip)),
      decoder_(std::move(decoder)),
      loop_(loop),
      piece_(kBufferFrames * size_t(clip_->channels)) {}

OpenAlStream::~OpenAlStream() {
  if (buffers_[0]) alDeleteBuffers(kBuffers, buffers_.data());
}

bool OpenAlStream::queueNext(ALuint source, ALuint buffer) {
  if (ended_) return false;
  // The end of the file: a loop's next pass starts in the next buffer.
  if (decoder_->position() >= clip_->frameCount() && (!loop_ || !decoder_->seek(0))) {
    ended_ = true;
    return false;
  }
  // Read after a possible seek, so a loop's new pass begins with a piece at frame 0, which is what
  // setLoop() looks for.
  const uint64_t first = decoder_->position();
  size_t frames = 0;
  std::string error;
  while (frames < kBufferFrames) {
    long got = decoder_->read(piece_.data() + frames * size_t(clip_->channels),
                              kBufferFrames - frames, error);
    if (got < 0) logOnce(error + "; it stops there");
    if (got <= 0) break;
    frames += size_t(got);
  }
  if (frames == 0) {
    ended_ = true;
    return false;
  }
  ALenum format = clip_->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, piece_.data(),
               ALsizei(frames * size_t(clip_->channels) * sizeof(int16_t)), clip_->sampleRate);
  alSourceQueueBuffers(source, 1, &buffer);
  queued_.push_back({first, frames});
  return true;
}

void OpenAlStream::start(ALuint source) {
  // A looping source does not report its buffers as processed, so refill() would get none back.
  alSourcei(source, AL_LOOPING, AL_FALSE);
  for (ALuint buffer : buffers_) queueNext(source, buffer);
  alSourcePlay(source);
}

void OpenAlStream::refill(ALuint source) {
  ALint played = 0;
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &played);
  for (; played > 0; --played) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source, 1, &buffer);
    if (!queued_.empty()) queued_.pop_front();
    queueNext(source, buffer);
  }
  ALint state = AL_STOPPED, queued = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
  // A source stops by itself once its queue is played out, and queueing more buffers does not
  // restart it.
  if (state == AL_STOPPED && queued > 0) alSourcePlay(source);
}

void OpenAlStream::setLoop(ALuint source, bool loop) {
  const bool wasLooping = loop_;
  loop_ = loop;
  if (loop || !wasLooping) return;
  // Which queued piece is playing, and how far into it.
  ALint offset = 0;
  alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
  auto at = size_t(std::max(0, offset));
  size_t playing = 0;
  // The offset counts from the start of the queue, played buffers included: with pieces of 8192
  // frames, 10000 means the second piece, 1808 frames in.
  while (playing + 1 < queued_.size() && at >= queued_[playing].frames) {
    at -= queued_[playing].frames;
    ++playing;
  }
  const bool nextPassQueued =
      std::any_of(queued_.begin() + long(std::min(playing + 1, queued_.size())), queued_.end(),
                  [](const Piece& p) { return p.firstFrame == 0; });
  if (nextPassQueued) restartAt(source, queued_[playing].firstFrame + at);
}

void OpenAlStream::restartAt(ALuint source, uint64_t frame) {
  // The queue can be detached only from a stopped source, and it must be before start() can fill
  // the same buffers again.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  queued_.clear();
  ended_ = !decoder_->seek(frame);
  start(source);
}

bool OpenAlStream::finished(ALuint source) const {
  ALint state = AL_STOPPED, queued = 0, played = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &played);
  return ended_ && state != AL_PLAYING && queued == played;
}

}  // namespace rs
