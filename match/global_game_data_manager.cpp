/*
 * Holds the match choices in static fields, so they outlast any one scene, and answers the
 * game-mode and rating hooks from them. The first copy created without a loaded one settles which
 * copy owns the hooks, and that owner's destruction withdraws them. Later copies merely refresh
 * the rating flag from the persistent store.
 */
#include "match/global_game_data_manager.h"

#include "combat/match_hooks.h"
#include "match/game_keys.h"
#include "match/match_flow_links.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

void GlobalGameDataManager::onCreate() {
  if (!loaded()) {
    // The search includes inactive objects and may return another copy than this one; this copy is
    // the fallback when nothing is found.
    _instance = world().findComponent<GlobalGameDataManager>(/*includeInactive=*/true);
    if (!_instance) _instance = this;
    world().keepAcrossLoads(&object());
    // The handlers read static state and capture no copy, so the owner passed here matters for
    // withdrawing, not for the values returned.
    MatchHooks::gameMode.answer(_instance, [] { return gameMode; });
    MatchFlowLinks::rated.answer(_instance, [] { return rateUs; });
    MatchFlowLinks::markRated.answer(_instance, [] { SetRateUS(true); });
  }
  // Read again for each copy created, so the flag matches the store; a key never written reads as
  // 0 and gives false.
  rateUs = world().prefs().GetInt(game_keys::kRateUs) == 1;
}

void GlobalGameDataManager::onDestroy() {
  // A duplicate being destroyed must not clear the owner's pointer, or loaded() would report
  // nothing while the owner still lives.
  if (_instance != this) return;
  MatchHooks::gameMode.withdraw(this);
  MatchFlowLinks::rated.withdraw(this);
  MatchFlowLinks::markRated.withdraw(this);
  _instance = nullptr;
}

GlobalGameDataManager* GlobalGameDataManager::loaded() {
  // A copy from an earlier world (tests make several) is gone with it.
  if (!_instance || !World::current()) return nullptr;
  // The stored pointer may outlive its object, so it is compared with the copies in the current
  // world and never dereferenced. Inactive copies count as loaded too.
  for (GlobalGameDataManager* copy : World::current()->findComponents<GlobalGameDataManager>(true))
    if (copy == _instance) return _instance;
  return nullptr;
}

namespace {

void registerGlobalGameDataManager() {
  registerComponent<GlobalGameDataManager>("GlobalGameDataManager")
      .field("listTagPlayers", &GlobalGameDataManager::listTagPlayers)
      .field("tagEnemies", &GlobalGameDataManager::tagEnemies)
      .staticField("gameMode", &GlobalGameDataManager::gameMode)
      .staticField("currentPlayerSelected", &GlobalGameDataManager::currentPlayerSelected)
      .staticField("opponetPlayerSelected", &GlobalGameDataManager::opponetPlayerSelected)
      .staticField("rateUs", &GlobalGameDataManager::rateUs)
      .staticOp("RateUS", &GlobalGameDataManager::RateUS)
      .staticOp("SetRateUS", &GlobalGameDataManager::SetRateUS)
      .staticOp("CurrentPlayer", &GlobalGameDataManager::CurrentPlayer)
      .staticOp("SetCurrentPlayer", &GlobalGameDataManager::SetCurrentPlayer)
      .staticOp("OponentPlayer", &GlobalGameDataManager::OponentPlayer)
      .staticOp("SetOponentPlayer", &GlobalGameDataManager::SetOponentPlayer)
      .op("SetValues", &GlobalGameDataManager::SetValues);
}

// A fresh process has no game data and no choices made yet.
void resetGameData() {
  // The static fields would otherwise carry over into the next simulated process. The stored
  // rating is not erased here: the next onCreate reads it back into rateUs.
  GlobalGameDataManager::_instance = nullptr;
  GlobalGameDataManager::gameMode = GameMode::tagTeam;
  GlobalGameDataManager::currentPlayerSelected = 0;
  GlobalGameDataManager::opponetPlayerSelected = 0;
  GlobalGameDataManager::rateUs = false;
}

}  // namespace

RS_REGISTER_TYPES(registerGlobalGameDataManager);
RS_PROCESS_STATE_RESET(resetGameData);

}  // namespace rs
