#include "platform/audio/audio_types.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"

namespace rs {

void registerAudioTypes() {
  registerComponent<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("loop", &AudioSource::loop)
      .field("pitch", &AudioSource::pitch)
      .field("spatialBlend", &AudioSource::spatialBlend)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance)
      .field("outputGroup", &AudioSource::outputGroup)
      .field("playOnStart", &AudioSource::playOnStart)
      .op("play", &AudioSource::play)
      .op("playOneShot", &AudioSource::playOneShotByName)
      .op("stop", &AudioSource::stop)
      .op("isPlaying", &AudioSource::isPlaying);
  registerComponent<AudioListener>("AudioListener");
}

}  // namespace rs
