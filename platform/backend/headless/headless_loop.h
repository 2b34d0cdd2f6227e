// Running the game without a window: a fixed frame time, so the same seed and inputs give
// the same match every run.
#pragma once

#include <cstdint>

namespace rs {

class World;

constexpr double kHeadlessFrameTime = 1.0 / 60.0;

// One headless frame.
void runHeadlessFrame(World& world);
// Runs `frames` frames, or fewer if the game asks to quit; returns the frames run.
uint64_t runHeadless(World& world, uint64_t frames);

}  // namespace rs
