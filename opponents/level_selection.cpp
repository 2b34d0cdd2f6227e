/*
 * Registers the LevelSelection record by name, with its `enemy` reference as the one field.
 */
#include "opponents/level_selection.h"

#include "platform/core/registry.h"
#include "platform/core/type_registration.h"

namespace rs {
namespace {

void registerLevelSelection() {
  registerRecord<LevelSelection>("LevelSelection").field<&LevelSelection::enemy>();
}

}  // namespace

RS_REGISTER_TYPES(registerLevelSelection);

}  // namespace rs
