/*
 * Makes the two audio components known by name, with the source's data fields and the operations
 * that can be called on it.
 */
#include "platform/audio/audio_types.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"

namespace rs {

void registerAudioTypes() {
  // The playOneShot operation takes the clip's name as a string, through playOneShotByName, and so
  // plays at a volume scale of 1.
  registerComponent<AudioSource>("AudioSource")
      .field<&AudioSource::clip>()
      .field<&AudioSource::volume>()
      .field<&AudioSource::loop>()
      .field<&AudioSource::pitch>()
      .field<&AudioSource::spatialBlend>()
      .field<&AudioSource::minDistance>()
      .field<&AudioSource::maxDistance>()
      .field<&AudioSource::outputGroup>()
      .field<&AudioSource::playOnStart>()
      .op("play", &AudioSource::play)
      .op("playOneShot", &AudioSource::playOneShotByName)
      .op("stop", &AudioSource::stop)
      .op("isPlaying", &AudioSource::isPlaying);
  registerComponent<AudioListener>("AudioListener");
}

}  // namespace rs
