// A headless world over the shipped assets, made once per fuzzing process, with every game
// type registered and no log lines printed (a fuzzer's inputs are errors by the million).
#pragma once

#include "app/game_types.h"
#include "app/world_setup.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace rs::fuzz {

// Never destroyed: at exit the process-wide record stream may already be gone, and a world
// taken down after it would write into freed memory.
inline World& sharedWorld() {
  static World* world = [] {
    static LogCapture quiet;
    app::registerGameTypes();
    WorldOptions options;
    options.assetRoots = {RINGSIDE_ASSETS_DIR};
    options.dataDir = "/tmp/ringside-fuzz-data";
    auto* made = new World(options);
    app::installEngineSystems(*made, true);
    return made;
  }();
  return *world;
}

}  // namespace rs::fuzz
