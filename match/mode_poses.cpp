/*
 * Gives the spawner the opponent positions of the chosen mode, once, at creation. The mode must be
 * set before then, and the spawner must read its positions afterwards.
 */
#include "match/mode_poses.h"

#include "match/global_game_data_manager.h"
#include "match/spawner_game.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"

namespace rs {

void ModePoses::onCreate() {
  Object* holder = spawner.get();
  auto* spawnerGame = holder ? holder->getComponent<SpawnerGame>() : nullptr;
  if (!spawnerGame) {
    logError("ModePoses on " + object().name() + ": spawner names no object with a SpawnerGame");
    return;
  }
  // One on One also takes the Tag Team poses. The assignment replaces whatever positions the
  // spawner already held.
  spawnerGame->opponentPositions = GlobalGameDataManager::gameMode == GameMode::RoyalRumble
                                       ? royalRumbleArrivals
                                       : tagTeamOpponentPoses;
}

namespace {

void registerModePoses() {
  registerComponent<ModePoses>("ModePoses")
      .field("spawner", &ModePoses::spawner)
      .field("tagTeamOpponentPoses", &ModePoses::tagTeamOpponentPoses)
      .field("royalRumbleArrivals", &ModePoses::royalRumbleArrivals);
}

}  // namespace

RS_REGISTER_TYPES(registerModePoses);

}  // namespace rs
