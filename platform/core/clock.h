// The frame clock: game time (scaled), frame time, the physics step, real time.
#pragma once

#include <cstdint>

namespace rs {

struct Clock {
  static constexpr double kPhysicsStep = 0.02;  // seconds of game time per physics step

  double gameTime = 0;       // seconds of scaled time since start-up
  double realTime = 0;       // seconds of unscaled time since start-up
  double frameTime = 0;      // this frame's scaled length; the step length inside a step
  double realFrameTime = 0;  // this frame's unscaled length
  double timeScale = 1;
  uint64_t frameCount = 0;
  uint64_t physicsStepCount = 0;
  bool inPhysicsStep = false;
  double accumulator = 0;  // scaled time not yet consumed by physics steps
};

}  // namespace rs
