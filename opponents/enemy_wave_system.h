// Groups a scene's opponents into waves and releases one at a time: all start hidden, the
// first wave gets the chosen level's opponent, the next wave is released when the player walks
// into the area of the one just cleared, and the level ends when every wave is beaten. It is
// also where the scene's limit of simultaneous attackers is set.
#pragma once

#include <string>
#include <vector>

#include "opponents/enemy_wave.h"
#include "opponents/level_selection.h"
#include "platform/core/component.h"

namespace rs {

class Routine;

class EnemyWaveSystem : public Component {
 public:
  int32_t MaxAttackers = 3;
  std::vector<EnemyWave> EnemyWaves;
  int32_t currentWave = 0;
  bool activateSlowMotionOnLastHit = false;
  float effectDuration = 1.5f;  // real seconds of slow motion when the level is won
  std::vector<LevelSelection> levelSelect;
  int32_t currentLevel = 0;
  bool loadNewLevel = false;
  std::string levelName;

  static constexpr float kTacticsDelay = 0.1f;     // seconds, after the new wave registers
  static constexpr float kPauseBeforeFade = 1.0f;  // seconds of game time
  static constexpr float kFadeDuration = 2.0f;
  static constexpr const char* kLevelCompleteScreen = "LevelComplete";

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onStart() override;

  void DisableAllEnemies();
  void SetEnemy();
  void StartNewWave();
  void SetEnemyTactics();
  void onUnitDestroy(ObjectRef g);
  bool allWavesCompleted() const;
  void UpdateAreaColliders();
  void LevelComplete();  // starts the routine of that name

 private:
  EnemyWave* wave(int index);
  Routine levelCompleteRoutine();
};

}  // namespace rs
