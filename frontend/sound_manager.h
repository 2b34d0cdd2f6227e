// The menu music and UI-sound player, addressed by index. The first one made lives for the whole
// run, across scene loads, and answers the match's calls for a click and for the fight music; a
// copy arriving with a reloaded scene is left unregistered and goes with its scene.
#pragma once

#include <vector>

#include "platform/audio/audio_clip_ref.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class AudioSource;

class SoundManager : public Component {
 public:
  static inline Ref<SoundManager> _instance;  // the one live player

  // The indices the game plays.
  static constexpr int kMenuMusic = 0;
  static constexpr int kFightMusic = 1;
  static constexpr int kClick = 0;
  static constexpr int kTagTeamStart = 1;
  static constexpr int kSelection = 2;

  std::vector<AudioClipRef> allBgClips;
  std::vector<AudioClipRef> allFX;
  AudioClipRef btnSound;
  Ref<AudioSource> source;            // the background track, and the effects when no own source
  Ref<AudioSource> effectsSource;     // the effects' own source, so they keep their own volume
  Ref<AudioSource> waterAudioSource;  // the separate ambient source

  void onCreate() override;
  void onDestroy() override;

  void playBg(int index);
  void playSingleAudio(int index);
  void playButtonAudio();
  void playWaterSound();
  void stopWaterSound();
  // The music's and the effects' loudness, 0..1, heard at once (the settings panel).
  void setVolumes(float music, float effects);

  // The live player, or nullptr.
  static SoundManager* live();

 private:
  AudioSource* effects() const;
  void answerMatch();
};

}  // namespace rs
