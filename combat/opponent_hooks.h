// What the player's side asks of the opponents above it: the animation events of an opponent's
// model, its name and whether it lies on the ground, the active ones, and the stop at the
// player's death. The opponents answer these when their types register; without them a call
// does nothing and returns its fallback.
#pragma once

#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/hook.h"

namespace rs {

class Object;

struct OpponentHooks {
  // EnemyActions.CheckForHit / EnemyActions.Ready on `fighter`; false when it is no opponent.
  static inline Hook<bool(Object& fighter)> checkForHit;
  static inline Hook<bool(Object& fighter)> ready;
  // EnemyActions.enemyName of `fighter`; empty when it is no opponent.
  static inline Hook<std::string(const Object& fighter)> name;
  // Whether `fighter` is an opponent lying on the ground after a knockdown.
  static inline Hook<bool(const Object& fighter)> lyingDown;
  // EnemyManager.activeEnemies as last rebuilt; nullptr without opponents.
  static inline Hook<const std::vector<ObjectRef>*()> activeOpponents;
  // EnemyManager.PlayerHasDied: every opponent stops and the registry empties.
  static inline Hook<void()> playerHasDied;
  // EnemyManager.PlayerIsBack: a revive undid the death; the living opponents fight on.
  static inline Hook<void()> playerIsBack;
};

}  // namespace rs
