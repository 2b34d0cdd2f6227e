// Desktop and phone: the window's SDL events feed the current world's input, and game
// controllers are started. Each world keeps its own translator (SdlInputSystem), so pads and
// fingers are tracked per world, as its InputState is.
#pragma once

#include "platform/backend/sdl/sdl_input.h"
#include "platform/core/engine_system.h"

namespace rs {

class World;

class SdlInputSystem final : public EngineSystem {
 public:
  explicit SdlInputSystem(InputState& state) : sdl_(state) {}
  // The world's translator, added over its InputSystem's state on first use.
  static SdlInputSystem& of(World& world);
  SdlInput& sdl() { return sdl_; }

 private:
  SdlInput sdl_;
};

// One window event (keys, pads, mouse, touch) for `world`'s input.
void feedInputEvent(World& world, const SDL_Event& event);

// Call once after the window is open. Returns the listener token, for removeSdlEventListener
// (sdl_events.h).
int connectInputToWindow();

}  // namespace rs
