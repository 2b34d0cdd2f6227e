// The global settings record, a data asset loaded by the name "GameSettings"
// (settings/GameSettings.json among the packaged resources), with the player's own choices from
// the menu's settings panel over it: each choice, once made, is kept in the persistent store
// under a key of its own and replaces the asset's value.
#pragma once

#include <optional>

namespace rs {

class World;

struct GameSettings {
  float timeScale = 1.0f;
  bool showFPSCounter = false;
  float MusicVolume = 0.7f;
  float SFXVolume = 0.9f;

  static constexpr const char* kResourceName = "settings/GameSettings.json";
  // The player's choices: volumes in whole percent (0..100), the readout 0 or 1.
  static constexpr const char* kMusicVolumeKey = "MusicVolumePercent";
  static constexpr const char* kSFXVolumeKey = "SFXVolumePercent";
  static constexpr const char* kShowFPSCounterKey = "ShowFPSCounter";

  // Nothing when the asset is missing or broken (a broken one is logged with the reason).
  static std::optional<GameSettings> load(World& world);
};

}  // namespace rs
