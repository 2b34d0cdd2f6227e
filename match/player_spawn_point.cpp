/*
 * Spawns one fighter when the component is created, preferring the template in GlobalPlayerData
 * over the component's default.
 */
#include "match/player_spawn_point.h"

#include "match/global_game_data_manager.h"
#include "match/global_player_data.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

void PlayerSpawnPoint::onCreate() {
  if (GlobalGameDataManager::gameMode == GameMode::RoyalRumble) return;
  // With "A" in Player1Template and "B" as the default, "A" is spawned; "B" is used only while
  // Player1Template is empty.
  const std::string& hero = !GlobalPlayerData::Player1Template.empty()
                                ? GlobalPlayerData::Player1Template
                                : defaultPlayerTemplate;
  if (hero.empty()) {
    logError("PlayerSpawnPoint on " + object().name() +
             ": no fighter template (GlobalPlayerData.Player1Template and "
             "defaultPlayerTemplate are both empty); nobody spawned");
    return;
  }
  // Only the position comes from this object. The rotation is fixed to identity, so turning the
  // spawn point does not turn the fighter.
  world().spawn(hero, transform().position(), Quat::identity());
}

namespace {

void registerPlayerSpawnPoint() {
  registerComponent<PlayerSpawnPoint>("PlayerSpawnPoint")
      .field("defaultPlayerTemplate", &PlayerSpawnPoint::defaultPlayerTemplate);
}

}  // namespace

RS_REGISTER_TYPES(registerPlayerSpawnPoint);

}  // namespace rs
