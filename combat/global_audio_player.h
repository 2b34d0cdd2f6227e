// The static door through which gameplay code plays sound effects and music by name: it
// forwards to the sound library that registered last, and does nothing while there is none.
#pragma once

#include <string>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace rs {

class AudioPlayer;

class GlobalAudioPlayer {
 public:
  static inline Ref<AudioPlayer> audioPlayer;

  static void PlaySFX(const std::string& name);
  // Positioned; the sound object hangs under the library's root.
  static void PlaySFXAtPosition(const std::string& name, Vec3 position);
  static void PlaySFXAtPosition(const std::string& name, Vec3 position, ObjectRef parent);
  static void PlayMusic(const std::string& name);
};

}  // namespace rs
