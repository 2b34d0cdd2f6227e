// Prepares a fight scene when it is created: the settings' time scale, the sound library, the
// input manager, the screens and the fight camera from their templates where the scene lacks
// them and the flags ask for them, the level music, a start screen, and the fight track.
#pragma once

#include <optional>
#include <string>

#include "combat/game_settings.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class LevelInit : public Component {
 public:
  std::string LevelMusic = "Music";
  std::string showMenuAtStart;
  bool playMusic = true;
  bool createUI = false;
  bool createInputManager = false;
  bool createAudioPlayer = false;
  bool createGameCamera = false;
  ObjectRef audioplayer;  // the sound library this set-up created
  std::optional<GameSettings> settings;

  static constexpr double kMusicDelay = 1.0;

  void onCreate() override;
  void PlayMusic();
  void ShowMenuAtStart();

 private:
  Object* create(const std::string& templateName);
};

}  // namespace rs
