// The world's sound: one mixer, the audio sources and the listener, kept in step with the scene
// once a frame (after the end-of-frame hooks, so the camera has moved), and advanced by the
// frame's real time: sounds go on while the game is paused.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/sound_mixer.h"
#include "platform/core/engine_system.h"

namespace rs {

class AudioListener;
class AudioSource;
class World;

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(World& world, std::unique_ptr<SoundOutput> output);

  // Adds the world's audio system with the given output; the desktop game asks for the sound
  // card, headless runs for the silent output. Returns the one already there, if any.
  static AudioSystem& install(World& world, SoundOutputKind kind);
  // The world's audio system; a silent one is added the first time when none was installed.
  static AudioSystem& of(World& world);

  SoundMixer& mixer() { return mixer_; }
  bool setGroupVolume(const std::string& group, float volume) {
    return mixer_.setGroupVolume(group, volume);
  }
  // Out of focus (window minimised, app in the background) the sound is muted.
  void setFocused(bool focused) { mixer_.setFocused(focused); }

  void onRender() override;

  // Called by the components themselves.
  void addSource(AudioSource* source) { sources_.push_back(source); }
  void removeSource(AudioSource* source);
  void addListener(AudioListener* listener) { listeners_.push_back(listener); }
  void removeListener(AudioListener* listener);
  // The enabled listener that came last; nullptr when there is none.
  AudioListener* activeListener() const;

 private:
  World& world_;
  SoundMixer mixer_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
};

}  // namespace rs
