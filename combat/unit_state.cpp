#include "combat/unit_state.h"

#include "platform/core/registry.h"
#include "platform/core/type_registration.h"

namespace rs {
namespace {

void registerUnitState() {
  registerComponent<UnitState>("UnitState")
      .field("currentState", &UnitState::currentState)
      .op("SetState", &UnitState::SetState);
}

}  // namespace

RS_REGISTER_TYPES(20, registerUnitState);

}  // namespace rs
