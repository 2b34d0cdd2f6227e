// The world's input: one InputState, fixed for the frame at the frame's start, fed by the
// window's events on desktop and phone (platform/backend/sdl) and by the automation driver
// everywhere.
#pragma once

#include "platform/core/engine_system.h"
#include "platform/input/input_state.h"

namespace rs {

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

  void onPlatformEvents() override { state_.beginFrame(); }

 private:
  InputState state_;
};

}  // namespace rs
