/*
 * Plays the mixer's voices through OpenAL, either on a sound device or on a loopback device that
 * renders into memory. A voice id maps to one OpenAL source: decoded clips share a cached buffer
 * per clip, while a streamed one gets its own OpenAlStream that must be refilled as it plays.
 * Sources move from voices to idleSources on a stop, or through drainingSources when released, and
 * are then reused. advance must be called regularly, as it renders the loopback, refills streams
 * and recycles drained sources. The voice, gain and advance calls make their own context current
 * first.
 */
#include "platform/audio/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <unordered_map>

#include "platform/audio/openal_stream.h"
#include "platform/core/log.h"

namespace rs {

struct OpenAlOutput::State {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  int sampleRate = 0;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  double pendingFrames = 0;
  bool capture = false;
  std::vector<float> captured;
  std::vector<float> scratch;

  VoiceId lastVoice = 0;
  std::unordered_map<VoiceId, ALuint> voices;
  std::vector<ALuint> idleSources;
  std::vector<ALuint> drainingSources;  // released by the mixer, still sounding their tail
  struct Buffer {
    AudioClipPtr clip;  // held so that the key stays unique while the buffer lives
    ALuint buffer = 0;
  };
  // One buffer per decoded clip, kept until the state is destroyed, so playing a clip again
  // uploads nothing.
  std::unordered_map<const AudioClip*, Buffer> buffers;
  // Sources playing a streamed clip, playing or draining, and their queue of buffers.
  std::unordered_map<ALuint, std::unique_ptr<OpenAlStream>> streams;
  bool warnedNoSources = false;

  // Several outputs may live at once (tests); OpenAL talks to one current context.
  void makeCurrent() const {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }

  ALuint bufferFor(const AudioClipPtr& clip) {
    auto found = buffers.find(clip.get());
    if (found != buffers.end()) return found->second.buffer;
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip->samples.data(),
                 ALsizei(clip->samples.size() * sizeof(int16_t)), clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      logError(clip->name + ": OpenAL refused the sound data; it plays silently");
      alDeleteBuffers(1, &buffer);
      // The 0 is cached too: later plays of this clip fail quietly without another upload or log
      // line.
      buffer = 0;
    }
    buffers[clip.get()] = {clip, buffer};
    return buffer;
  }

  ALuint startDecoded(const AudioClipPtr& clip, const VoiceMix& mix) {
    ALuint buffer = bufferFor(clip);
    if (!buffer) return 0;
    ALuint source = takeSource();
    if (!source) return 0;
    alSourcei(source, AL_BUFFER, ALint(buffer));
    apply(source, mix);
    alSourcePlay(source);
    return source;
  }

  ALuint startStreamed(const AudioClipPtr& clip, const VoiceMix& mix) {
    // The stream is opened before a source is taken, so a clip that fails to open uses up no
    // source.
    std::unique_ptr<OpenAlStream> stream = OpenAlStream::open(clip, mix.loop);
    if (!stream) return 0;
    ALuint source = takeSource();
    if (!source) return 0;
    // The stream must be in the map before apply, which looks there to choose between the stream's
    // own looping and AL_LOOPING.
    OpenAlStream& started = *(streams[source] = std::move(stream));
    apply(source, mix);
    started.start(source);
    return source;
  }

  // Returns released sources to the idle list once their sound has ended. A stream is asked
  // itself, as a source also stops when its queue merely runs dry.
  void recycleDrained() {
    std::erase_if(drainingSources, [this](ALuint source) {
      auto streamed = streams.find(source);
      if (streamed != streams.end()) {
        if (!streamed->second->finished(source)) return false;
      } else {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return false;
      }
      detach(source);
      idleSources.push_back(source);
      return true;
    });
  }

  // Prefers an idle source, then one that has finished draining, and generates a new one only when
  // neither exists. Returns 0 when OpenAL has none left, and the voice is then not started.
  ALuint takeSource() {
    if (idleSources.empty()) recycleDrained();
    if (!idleSources.empty()) {
      ALuint source = idleSources.back();
      idleSources.pop_back();
      return source;
    }
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
      if (!warnedNoSources) logError("OpenAL has no voice left; extra sounds play silently");
      warnedNoSources = true;
      return 0;
    }
    // The mixer has already worked out distance and pan; OpenAL only places the voice.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // Both settings are made once per source: detach does not touch them, so a reused source still
    // has them.
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    return source;
  }

  // A streamed clip loops by decoding its start again; OpenAL would loop only what is queued.
  void apply(ALuint source, const VoiceMix& mix) {
    alSourcef(source, AL_GAIN, std::max(0.0f, mix.gain));
    alSourcef(source, AL_PITCH, mix.pitch);
    auto streamed = streams.find(source);
    if (streamed != streams.end()) streamed->second->setLoop(source, mix.loop);
    const bool alLoops = mix.loop && streamed == streams.end();
    // Written in both cases, because a reused source keeps the looping flag of its last voice.
    alSourcei(source, AL_LOOPING, alLoops ? AL_TRUE : AL_FALSE);
    alSource3f(source, AL_POSITION, mix.direction.x, mix.direction.y, mix.direction.z);
  }

  void setLoop(ALuint source, bool loop) {
    auto streamed = streams.find(source);
    if (streamed != streams.end())
      streamed->second->setLoop(source, loop);
    else
      alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }

  // Stops the source and lets go of its buffers (a stream's are deleted with it).
  void detach(ALuint source) {
    // The order matters: OpenAL refuses to take the buffer off a playing source, and refuses to
    // delete a buffer still attached to one, so the stream goes last.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    streams.erase(source);
  }

  void refillStreams() {
    for (auto& [source, stream] : streams) stream->refill(source);
  }

  void render(size_t frames) {
    constexpr size_t kChunk = 1024;
    scratch.resize(kChunk * 2);
    while (frames > 0) {
      // Streams are topped up before every chunk, or a long frame could play past what they have
      // queued. 2500 frames go as 1024, 1024 and 452.
      refillStreams();
      size_t n = std::min(frames, kChunk);
      renderSamples(device, scratch.data(), ALCsizei(n));
      if (capture) captured.insert(captured.end(), scratch.begin(), scratch.begin() + n * 2);
      frames -= n;
    }
  }

  ~State() {
    if (!context) return;
    makeCurrent();
    // Playing and draining sources join the idle ones so that one loop frees them all. Sources go
    // before buffers, since an attached buffer cannot be deleted, and the streams are erased here
    // while the context still exists.
    for (auto& [voice, source] : voices) idleSources.push_back(source);
    idleSources.insert(idleSources.end(), drainingSources.begin(), drainingSources.end());
    for (ALuint source : idleSources) {
      detach(source);
      alDeleteSources(1, &source);
    }
    for (auto& [clip, b] : buffers)
      if (b.buffer) alDeleteBuffers(1, &b.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
  }
};

OpenAlOutput::OpenAlOutput(std::unique_ptr<State> state) : s_(std::move(state)) {}
OpenAlOutput::~OpenAlOutput() = default;

std::unique_ptr<OpenAlOutput> OpenAlOutput::openDevice(std::string& why) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    why = "no sound device could be opened";
    return nullptr;
  }
  // The game uses no effect sends; each one costs the context mixing buffers (about 0.8 MB).
  // The browser's OpenAL has no effect extension to ask.
#ifdef ALC_MAX_AUXILIARY_SENDS
  const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
#else
  const ALCint* attributes = nullptr;
#endif
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) {
    alcCloseDevice(device);
    why = "the sound device refused an OpenAL context";
    return nullptr;
  }
  auto state = std::make_unique<State>();
  state->device = device;
  state->context = context;
  ALCint rate = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  state->sampleRate = rate;
  state->makeCurrent();
  alDistanceModel(AL_NONE);
  return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(state)));
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::openLoopback(int sampleRate, std::string& why) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    why = "OpenAL has no loopback device (ALC_SOFT_loopback)";
    return nullptr;
  }
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  ALCdevice* device = open ? open(nullptr) : nullptr;
  if (!device || !render) {
    // The device may have opened although the render function is missing, so it is closed here.
    if (device) alcCloseDevice(device);
    why = "OpenAL could not open its loopback device";
    return nullptr;
  }
  // Plain stereo without head filtering or a limiter, so measured levels follow the gains.
  const ALCint attributes[] = {ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT,
                               ALC_FALSE,
                               0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) {
    alcCloseDevice(device);
    why = "OpenAL's loopback device refused " + std::to_string(sampleRate) + " Hz stereo";
    return nullptr;
  }
  auto state = std::make_unique<State>();
  state->device = device;
  state->context = context;
  state->loopback = true;
  state->sampleRate = sampleRate;
  state->renderSamples = render;
  state->makeCurrent();
  alDistanceModel(AL_NONE);
  return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(state)));
}

std::string OpenAlOutput::kind() const {
  return s_->loopback ? "loopback" : "device";
}

VoiceId OpenAlOutput::startVoice(const AudioClipPtr& clip, const VoiceMix& mix) {
  // A voice id of 0 means nothing was started; real ids count up from 1, so the id of a stopped
  // voice is not found later.
  if (!clip || clip->frameCount() == 0) return 0;
  s_->makeCurrent();
  ALuint source = clip->streamed() ? s_->startStreamed(clip, mix) : s_->startDecoded(clip, mix);
  if (!source) return 0;
  VoiceId voice = ++s_->lastVoice;
  s_->voices[voice] = source;
  return voice;
}

void OpenAlOutput::updateVoice(VoiceId voice, const VoiceMix& mix) {
  auto found = s_->voices.find(voice);
  if (found == s_->voices.end()) return;
  s_->makeCurrent();
  s_->apply(found->second, mix);
}

// Cuts the sound at once and makes the source reusable, unlike releaseVoice, which lets it play
// out.
void OpenAlOutput::stopVoice(VoiceId voice) {
  auto found = s_->voices.find(voice);
  if (found == s_->voices.end()) return;
  s_->makeCurrent();
  s_->detach(found->second);
  s_->idleSources.push_back(found->second);
  s_->voices.erase(found);
}

void OpenAlOutput::releaseVoice(VoiceId voice) {
  auto found = s_->voices.find(voice);
  if (found == s_->voices.end()) return;
  s_->makeCurrent();
  // A source left looping would never finish and so never return to the idle list.
  s_->setLoop(found->second, false);
  s_->drainingSources.push_back(found->second);
  s_->voices.erase(found);
}

void OpenAlOutput::setMasterGain(float gain) {
  s_->makeCurrent();
  alListenerf(AL_GAIN, std::max(0.0f, gain));
}

void OpenAlOutput::advance(double seconds) {
  s_->makeCurrent();
  if (s_->loopback && seconds > 0) {
    // Whole frames are rendered and the fraction is carried over: 0.125 s at 44100 Hz is 5512.5
    // frames, so starting from 0 this call renders 5512 and the next equal one 5513.
    s_->pendingFrames += seconds * s_->sampleRate;
    auto frames = size_t(s_->pendingFrames);
    s_->pendingFrames -= double(frames);
    s_->render(frames);
  }
  // A device plays on its own clock, so it needs only this upkeep; a loopback needs it too, after
  // its last rendered chunk.
  s_->refillStreams();
  s_->recycleDrained();
}

void OpenAlOutput::setCapture(bool on) {
  s_->capture = on;
}
std::vector<float> OpenAlOutput::takeCaptured() {
  std::vector<float> taken;
  // The swap leaves captured empty, so the next call returns only what was rendered since.
  taken.swap(s_->captured);
  return taken;
}
int OpenAlOutput::sampleRate() const {
  return s_->sampleRate;
}

}  // namespace rs
