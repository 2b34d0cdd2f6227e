#include "platform/input/window_connection.h"

#include "platform/backend/sdl/sdl_events.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/input/sdl_input.h"

namespace rs {

int connectInputToWindow() {
  SdlInput::startControllers();
  // The current world, not one captured now: scenes and worlds come and go, the window stays.
  return addSdlEventListener([](const SDL_Event& event) {
    if (World* world = World::current()) InputSystem::of(*world).handleSdlEvent(event);
  });
}

}  // namespace rs
