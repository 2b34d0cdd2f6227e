// One driver request line against the practice ring; a step runs at most a few frames, so an
// input is judged by what the line does, not how long it asks to play.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_world.h"
#include "platform/core/driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rs::World& world = rs::fuzz::sharedWorld();
  static int framesLeft = 0;
  static rs::Driver driver(world, [](rs::World& w) {
    if (framesLeft-- > 0) w.runFrame(1.0 / 60.0);
  });
  static bool loaded = world.loadSceneNow("Training", nullptr);
  (void)loaded;
  framesLeft = 8;
  std::string line(reinterpret_cast<const char*>(data), size);
  driver.handleLine(line);
  return 0;
}
