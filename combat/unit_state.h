// The player fighter's current state, shared by its combat and movement components.
#pragma once

#include "combat/combat_types.h"
#include "platform/core/component.h"

namespace rs {

class UnitState : public Component {
 public:
  UNITSTATE currentState = UNITSTATE::IDLE;

  void SetState(UNITSTATE state) { currentState = state; }
};

}  // namespace rs
