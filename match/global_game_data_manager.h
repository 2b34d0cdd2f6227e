// The choices made in the menus, carried across scene loads: the game mode, the heroes picked
// and whether the user has already rated the game. The choices are process-wide statics, read
// and written through the one copy that survives loads (`_instance`); the two Tag Team name
// lists are fields of that copy. While a copy exists it answers MatchHooks::gameMode and the
// match flow's rated and markRated.
#pragma once

#include <string>
#include <vector>

#include "combat/game_mode.h"
#include "platform/core/component.h"

namespace rs {

class GlobalGameDataManager : public Component {
 public:
  static inline GlobalGameDataManager* _instance = nullptr;
  static inline GameMode gameMode = GameMode::tagTeam;
  static inline int currentPlayerSelected = 0;  // index in playerTemplates
  static inline int opponetPlayerSelected = 0;  // index in enemyTemplates
  static inline bool rateUs = false;

  // Tag Team: template names in pick order; index 0 starts in the ring.
  std::vector<std::string> listTagPlayers;
  std::vector<std::string> tagEnemies;

  void onCreate() override;
  void onDestroy() override;

  static bool RateUS() { return rateUs; }
  static void SetRateUS(bool value) { rateUs = value; }
  static int CurrentPlayer() { return currentPlayerSelected; }
  static void SetCurrentPlayer(int value) { currentPlayerSelected = value; }
  static int OponentPlayer() { return opponetPlayerSelected; }
  static void SetOponentPlayer(int value) { opponetPlayerSelected = value; }
  void SetValues(int value) { currentPlayerSelected = value; }

  // The surviving copy, when one is loaded and still exists.
  static GlobalGameDataManager* loaded();
};

}  // namespace rs
