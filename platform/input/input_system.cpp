/*
 * Passes pointer changes to the UI feed as they happen, and gives a world its InputSystem, reusing
 * one that is already there.
 */
#include "platform/input/input_system.h"

#include <memory>

#include "platform/core/world.h"
#include "platform/input/ui_pointer_feed.h"

namespace rs {

InputSystem::InputSystem() {
  state_.setPointerListener(
      [](const PointerChange& change) { PointerInput::feed(toPointerSample(change)); });
}
InputSystem::~InputSystem() = default;

InputSystem& InputSystem::install(World& world) {
  if (auto* existing = world.system<InputSystem>()) return *existing;
  auto system = std::make_unique<InputSystem>();
  // Taken before the move, which leaves the local pointer empty.
  InputSystem& installed = *system;
  world.addSystem(std::move(system));
  return installed;
}

}  // namespace rs
