#include "platform/audio/openal_stream.h"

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
  alGetError();
  alGenBuffers(kBuffers, stream->buffers_.data());
  if (alGetError() != AL_NO_ERROR) {
    logError(clip->name + ": OpenAL has no buffers to stream it; it plays silently");
    stream->buffers_.fill(0);
    return nullptr;
  }
  return stream;
}

OpenAlStream::OpenAlStream(AudioClipPtr clip, std::unique_ptr<VorbisStream> decoder, bool loop)
    : clip_(std::move(clip)),
      decoder_(std::move(decoder)),
      loop_(loop),
      piece_(kBufferFrames * size_t(clip_->channels)) {}

OpenAlStream::~OpenAlStream() {
  if (buffers_[0]) alDeleteBuffers(kBuffers, buffers_.data());
}

bool OpenAlStream::fill(ALuint buffer) {
  if (ended_) return false;
  size_t frames = 0;
  std::string error;
  while (frames < kBufferFrames) {
    long got = decoder_->read(piece_.data() + frames * size_t(clip_->channels),
                              kBufferFrames - frames, error);
    if (got < 0) {
      logOnce(error + "; the music stops there");
      ended_ = true;
      break;
    }
    frames += size_t(got);
    if (got > 0) continue;
    // The end of the file: a loop starts its next pass in the same buffer, with no gap.
    if (!loop_ || decoder_->framesRead() == 0 || !decoder_->rewind()) {
      ended_ = true;
      break;
    }
  }
  if (frames == 0) return false;
  ALenum format = clip_->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, piece_.data(),
               ALsizei(frames * size_t(clip_->channels) * sizeof(int16_t)), clip_->sampleRate);
  return true;
}

void OpenAlStream::start(ALuint source) {
  alSourcei(source, AL_LOOPING, AL_FALSE);
  for (ALuint buffer : buffers_)
    if (fill(buffer)) alSourceQueueBuffers(source, 1, &buffer);
  alSourcePlay(source);
}

void OpenAlStream::refill(ALuint source) {
  ALint played = 0;
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &played);
  for (; played > 0; --played) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source, 1, &buffer);
    if (fill(buffer)) alSourceQueueBuffers(source, 1, &buffer);
  }
  ALint state = AL_STOPPED, queued = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
  if (state == AL_STOPPED && queued > 0) alSourcePlay(source);
}

bool OpenAlStream::finished(ALuint source) const {
  ALint state = AL_STOPPED, queued = 0, played = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &played);
  return ended_ && state != AL_PLAYING && queued == played;
}

}  // namespace rs
