/*
 * Steps a World by a constant frame time, checking for a quit request before each frame, so an
 * earlier request runs none.
 */
#include "platform/backend/headless/headless_loop.h"

#include "platform/core/world.h"

namespace rs {

void runHeadlessFrame(World& world) {
  world.runFrame(kHeadlessFrameTime);
}

uint64_t runHeadless(World& world, uint64_t frames) {
  uint64_t ran = 0;
  while (ran < frames && !world.platform().quitRequested()) {
    runHeadlessFrame(world);
    ++ran;
  }
  return ran;
}

}  // namespace rs
