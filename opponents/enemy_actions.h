// The opponent fighter's body. For now it carries what the player side reads (its state, its
// display name, its facing), receives hits and answers the animation wrapper's events; the
// opponents' issue fills in walking, attacking, blocking, knockdowns and removal.
#pragma once

#include <string>

#include "combat/combat_types.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace rs {

class EnemyActions : public Component, public IDamagable<DamageObject> {
 public:
  std::string enemyName;
  UNITSTATE enemyState = UNITSTATE::IDLE;
  DIRECTION currentDirection{};  // 0 until first set

  // Raised with a defeated opponent's object.
  using UnitEventHandler = Event<ObjectRef>;
  static inline UnitEventHandler OnUnitDestroy;

  void Hit(DamageObject d) override;
  void CheckForHit();
  void Ready();
};

}  // namespace rs
