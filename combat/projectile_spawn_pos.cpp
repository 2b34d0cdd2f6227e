/*
 * Registers the spawn marker by name; it has no fields, so being present on an object is all it
 * says.
 */
#include "combat/projectile_spawn_pos.h"

#include "platform/core/registry.h"
#include "platform/core/type_registration.h"

namespace rs {
namespace {
void registerProjectileSpawnPosTypes() {
  registerComponent<ProjectileSpawnPos>("ProjectileSpawnPos");
}
}  // namespace
RS_REGISTER_TYPES(registerProjectileSpawnPosTypes);
}  // namespace rs
