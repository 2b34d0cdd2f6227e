// The scene's sound library: named entries played flat on its own source, positioned as
// short-lived sound objects, or as the level music. It registers itself with the global
// sound facade when created.
#pragma once

#include <string>
#include <vector>

#include "combat/audio_item.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace rs {

class AudioSource;

class AudioPlayer : public Component {
 public:
  std::vector<AudioItem> AudioList;
  Ref<AudioSource> source;
  float musicVolume = 1.0f;
  float sfxVolume = 1.0f;

  static constexpr float kPositionedMinDistance = 4.0f;

  void onCreate() override;

  void playSFX(const std::string& name);
  void playSFXAtPosition(const std::string& name, Vec3 position);
  void playSFXAtPosition(const std::string& name, Vec3 position, Object* parent);
  void playMusic(const std::string& name);

 private:
  const AudioClipRef* pickClip(const AudioItem& item);
};

}  // namespace rs
