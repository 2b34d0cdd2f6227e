#include "app/world_setup.h"

#include "platform/analytics/local_analytics_client.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/register_physics.h"

namespace rs::app {

void installEngineSystems(World& world, bool headless) {
  InputSystem::install(world);
  installPhysics(world);
  installAnimationSystem(world);
  // The sound output is chosen before any source exists, or a silent one would stay.
  AudioSystem::install(world, headless ? SoundOutputKind::Silent : SoundOutputKind::Device);
  // Design events stay on the device, beside the persistent keys.
  Analytics::setClient(std::make_unique<LocalAnalyticsClient>(world.prefs().file().parent_path()));
}

}  // namespace rs::app
