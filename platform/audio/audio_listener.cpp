/*
 * Enters the component in the world's audio system while it is enabled; disabling looks the system
 * up without creating one.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"
#include "platform/core/world.h"

namespace rs {

void AudioListener::onEnable() {
  AudioSystem::of(world()).addListener(this);
}

void AudioListener::onDisable() {
  if (auto* system = world().system<AudioSystem>()) system->removeListener(this);
}

}  // namespace rs
