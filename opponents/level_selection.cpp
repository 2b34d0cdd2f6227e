#include "opponents/level_selection.h"

#include "platform/core/registry.h"
#include "platform/core/type_registration.h"

namespace rs {
namespace {

void registerLevelSelection() {
  registerRecord<LevelSelection>("LevelSelection").field("enemy", &LevelSelection::enemy);
}

}  // namespace

RS_REGISTER_TYPES(10, registerLevelSelection);

}  // namespace rs
