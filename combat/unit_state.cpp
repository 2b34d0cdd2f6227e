/*
 * Registers the state field and its setter; SetState stores whatever it is given, without checking
 * the step from the old state.
 */
#include "combat/unit_state.h"

#include "platform/core/registry.h"
#include "platform/core/type_registration.h"

namespace rs {
namespace {

void registerUnitState() {
  registerComponent<UnitState>("UnitState")
      .field<&UnitState::currentState>()
      .op("SetState", &UnitState::SetState);
}

}  // namespace

RS_REGISTER_TYPES(registerUnitState);

}  // namespace rs
