#include "app/world_setup.h"

#include "platform/physics/register_physics.h"

namespace rs::app {

void installEngineSystems(World& world) { installPhysics(world); }

}  // namespace rs::app
