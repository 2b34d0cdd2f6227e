#include "platform/backend/sdl/input_connection.h"

#include <memory>

#include "platform/backend/sdl/sdl_events.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"

namespace rs {

SdlInputSystem& SdlInputSystem::of(World& world) {
  if (auto* existing = world.system<SdlInputSystem>()) return *existing;
  auto system = std::make_unique<SdlInputSystem>(InputSystem::of(world).state());
  SdlInputSystem& installed = *system;
  world.addSystem(std::move(system));
  return installed;
}

void feedInputEvent(World& world, const SDL_Event& event) {
  SdlInputSystem::of(world).sdl().handleEvent(event);
}

int connectInputToWindow() {
  SdlInput::startControllers();
  // The current world, not one captured now: scenes and worlds come and go, the window stays.
  return addSdlEventListener([](const SDL_Event& event) {
    if (World* world = World::current()) feedInputEvent(*world, event);
  });
}

}  // namespace rs
