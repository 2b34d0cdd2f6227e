// The global settings record, a data asset loaded by the name "GameSettings"
// (settings/GameSettings.json among the packaged resources).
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

  // Nothing when the asset is missing or broken (a broken one is logged with the reason).
  static std::optional<GameSettings> load(World& world);
};

}  // namespace rs
