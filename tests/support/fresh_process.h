// What a fresh process starts with: the fighters' process-wide events, the opponent registry
// and the sound facade are empty. Tests that make several worlds in one process call this
// before each one.
#pragma once

#include "combat/global_audio_player.h"
#include "combat/health_system.h"
#include "combat/input_manager.h"
#include "opponents/enemy_actions.h"
#include "opponents/enemy_manager.h"

namespace rs::test {

inline void freshProcessState() {
  HealthSystem::onHealthChange.clear();
  InputManager::onInputEvent.clear();
  InputManager::onCombatInputEvent.clear();
  InputManager::defendKeyDown = false;
  EnemyActions::OnUnitDestroy.clear();
  EnemyManager::enemyList.clear();
  EnemyManager::activeEnemies.clear();
  EnemyManager::enemiesAttackingPlayer.clear();
  GlobalAudioPlayer::audioPlayer = nullptr;
}

}  // namespace rs::test
