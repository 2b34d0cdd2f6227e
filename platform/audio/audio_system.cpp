/*
 * Owns a world's mixer and runs its frame: place the listener, start parked plays, refresh the
 * settings of playing sources, then advance the mixer. Sources and listeners are plain pointers
 * that the components add and remove themselves, so each must be removed before it is destroyed.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/silent_output.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace rs {

AudioSystem::AudioSystem(World& world, std::unique_ptr<SoundOutput> output)
    : world_(world), mixer_(std::move(output)) {}

AudioSystem& AudioSystem::install(World& world, SoundOutputKind kind) {
  if (auto* existing = world.system<AudioSystem>()) return *existing;
  auto system = std::make_unique<AudioSystem>(world, openSoundOutput(kind));
  AudioSystem& installed = *system;
  world.addSystem(std::move(system));
  return installed;
}

AudioSystem& AudioSystem::of(World& world) {
  // The kind counts only when no system exists yet: one added here stays silent even if install
  // later asks for a device.
  return install(world, SoundOutputKind::Silent);
}

void AudioSystem::removeSource(AudioSource* source) {
  std::erase(sources_, source);
}

void AudioSystem::removeListener(AudioListener* listener) {
  std::erase(listeners_, listener);
}

AudioListener* AudioSystem::activeListener() const {
  return listeners_.empty() ? nullptr : listeners_.back();
}

void AudioSystem::onRender() {
  if (AudioListener* ears = activeListener())
    mixer_.setListener({ears->transform().position(), ears->transform().rotation()});
  for (AudioSource* source : sources_) source->startWaitingPlay();
  // Sources that are silent get their settings when they next play.
  for (AudioSource* source : sources_)
    if (source->isPlaying()) source->sync();
  // Advancing comes last, so this frame's sound already has the new listener pose, plays and
  // settings.
  mixer_.advance(world_.clock().realFrameTime);
}

}  // namespace rs
