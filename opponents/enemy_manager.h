// The process-wide registry of opponents in the scene. Holds the lists the player side reads;
// the opponents' issue adds the tactic dealing on top of them.
#pragma once

#include <vector>

#include "platform/core/handle.h"

namespace rs {

class EnemyManager {
 public:
  static inline std::vector<ObjectRef> enemyList;  // registration order
  static inline std::vector<ObjectRef> enemiesAttackingPlayer;
  static inline std::vector<ObjectRef> activeEnemies;  // as last rebuilt

  // activeEnemies = the entries of enemyList that still exist and are active, in order.
  static void getActiveEnemies();
};

}  // namespace rs
