#include "platform/animation/animation_system.h"

#include <algorithm>
#include <memory>

#include "platform/animation/state_machine.h"
#include "platform/core/world.h"

namespace rs {

AnimationSystem::AnimationSystem(World& world)
    : models_(world.resources()), controllers_(world.resources()) {}

AnimationSystem& AnimationSystem::of(World& world) {
  if (auto* s = world.system<AnimationSystem>()) return *s;
  auto system = std::make_unique<AnimationSystem>(world);
  AnimationSystem* raw = system.get();
  world.addSystem(std::move(system));
  return *raw;
}

void installAnimationSystem(World& world) {
  AnimationSystem::of(world);
}

void AnimationSystem::onAnimate(double dt) {
  // A paused game shows the same pose: nothing advances and no event fires (a machine made
  // during the pause still takes its first pose).
  if (dt < 0) dt = 0;
  advancing_ = true;
  // Machines enabled by an event handler this frame start next frame.
  for (size_t i = 0, n = machines_.size(); i < n; ++i)
    if (AnimationStateMachine* m = machines_[i]) m->advance(static_cast<float>(dt));
  advancing_ = false;
  if (holes_) {
    std::erase(machines_, nullptr);
    holes_ = false;
  }
}

void AnimationSystem::add(AnimationStateMachine* machine) {
  if (std::find(machines_.begin(), machines_.end(), machine) == machines_.end())
    machines_.push_back(machine);
}

void AnimationSystem::remove(AnimationStateMachine* machine) {
  auto it = std::find(machines_.begin(), machines_.end(), machine);
  if (it == machines_.end()) return;
  if (advancing_) {
    *it = nullptr;
    holes_ = true;
  } else {
    machines_.erase(it);
  }
}

}  // namespace rs
