// The world's input: one InputState, fixed for the frame at the frame's start, fed by SDL on
// desktop and phone and by the automation driver everywhere.
#pragma once

#include <memory>

#include "platform/core/engine_system.h"
#include "platform/input/input_state.h"

union SDL_Event;

namespace rs {

class SdlInput;
class World;

class InputSystem final : public EngineSystem {
 public:
  InputSystem();
  ~InputSystem() override;

  // Adds the world's input system, or returns the one already there (made on first use when
  // nobody installed it).
  static InputSystem& install(World& world);
  static InputSystem& of(World& world) { return install(world); }

  InputState& state() { return state_; }
  const InputState& state() const { return state_; }
  // Every event of the window goes here (keys, pads, mouse, touch, focus).
  void handleSdlEvent(const SDL_Event& event);
  SdlInput& sdl() { return *sdl_; }

  void onPlatformEvents() override { state_.beginFrame(); }

 private:
  InputState state_;
  std::unique_ptr<SdlInput> sdl_;
};

}  // namespace rs
