// Plays sounds from an object: its clip (play from the start, stop), one-shots over whatever
// it plays, flat or positioned at the object. Field changes take effect by the end of the
// frame, also on sounds already playing. Every play, one-shot and stop is a "sound" record.
#pragma once

#include <optional>
#include <string>

#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/sound_mixer.h"
#include "platform/core/component.h"

namespace rs {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioClipRef clip;
  float volume = 1;          // 0..1
  bool loop = false;         // the clip starts over at its end; one-shots never loop
  float pitch = 1;           // playback speed, 0.1..4
  float spatialBlend = 0;    // 0 flat, 1 positioned at this object
  float minDistance = 1;     // metres heard at full volume
  float maxDistance = 500;   // metres past which it gets no quieter
  std::string outputGroup;   // "Music", "SFX" or empty
  bool playOnStart = false;  // play the clip when the component starts

  void play();
  void playOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
  void playOneShotByName(const std::string& clipName) { playOneShot(AudioClipRef(clipName)); }
  void stop();
  bool isPlaying() const;
  double playbackTime() const;  // seconds into the clip

  void onCreate() override;
  void onStart() override;
  void onDisable() override;
  void onDestroy() override;

  // Hands the fields and the object's position to the mixer (the audio system does it each
  // frame; play and one-shots do it first).
  void sync();
  // Starts a play whose clip was still decoding when it was asked for (the audio system, once
  // the frame is drawn, before it mixes); long music may wait a few frames for the decoder.
  void startWaitingPlay();

 private:
  bool readyToPlay(const char* what) const;
  void record(const char* action, const AudioClipRef& what, float gain, bool looping) const;
  AudioSystem* system_ = nullptr;  // set while the component exists; outlives it
  SoundChannelId channel_ = 0;
  std::optional<AudioClipRef> waitingToPlay_;  // played while its clip was still decoding
  int framesWaited_ = 0;                       // for it, so far
};

}  // namespace rs
