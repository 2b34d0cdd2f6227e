// The process-wide registry of the opponents in the scene. It knows which are active and deals
// out tactics: at most a fixed number engage the player at once (the scene's wave system sets
// it, 3 without one), the rest keep a medium distance. It also freezes the opponents when the
// player dies. The lists outlive scene loads; an opponent leaves them when it dies and when it
// leaves the scene (destroyed on its own or with its scene), so a reloaded ring starts afresh.
#pragma once

#include <vector>

#include "opponents/enemy_tactics.h"
#include "platform/core/handle.h"

namespace rs {

class EnemyManager {
 public:
  static inline std::vector<ObjectRef> enemyList;  // registration order
  static inline std::vector<ObjectRef> enemiesAttackingPlayer;
  static inline std::vector<ObjectRef> activeEnemies;  // as last rebuilt

  static constexpr int kDefaultMaxAttackers = 3;

  // activeEnemies = the entries of enemyList that still exist and are active, in order.
  static void getActiveEnemies();
  static int MaxEnemyAttacking();
  // The first MaxEnemyAttacking() active opponents engage, the others keep medium distance.
  static void SetEnemyTactics();
  static void ForceEnemyTactic(ENEMYTACTIC t);
  // `enemy` engages; the first other opponent of activeEnemies is demoted, so the number of
  // engaging opponents stays the same when that one was engaging.
  static void setAgressive(ObjectRef enemy);
  static void RemoveEnemyFromList(ObjectRef g);
  // `g` leaves the scene: it goes from every list, and when it was still registered the
  // tactics are dealt again, as after a death.
  static void RemoveLeavingEnemy(ObjectRef g);
  static void DisableAllEnemyAIs();
  static void PlayerHasDied();
  // The player's death was undone: every opponent still alive in the scene registers again
  // (in scene order) and the tactics are dealt anew.
  static void PlayerIsBack();
};

}  // namespace rs
