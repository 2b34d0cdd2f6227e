// ringside: the game, in a window or headless.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/asset_root.h"
#include "app/game_types.h"
#include "app/options.h"
#include "app/world_setup.h"
#include "platform/backend/headless/headless_loop.h"
#include "platform/core/driver.h"
#include "platform/core/launch_options.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

using rs::app::Options;

rs::WorldOptions worldOptions(const Options& o) {
  rs::WorldOptions w;
  w.assetRoots = o.assetDirs;
  w.assetRoots.push_back(rs::app::findAssetRoot());
  w.dataDir = o.dataDir;
  w.seed = o.seed;
  return w;
}

std::string startScene(rs::World& world, const Options& o) {
  if (!o.scene.empty()) return o.scene;
  return world.buildScenes().empty() ? std::string() : world.buildScenes().front();
}

int runHeadless(const Options& o) {
  rs::World world(worldOptions(o));
  rs::app::installEngineSystems(world, true);
  if (o.drive) {
    rs::Driver driver(world, [](rs::World& w) { rs::runHeadlessFrame(w); });
    if (std::string scene = startScene(world, o); !o.scene.empty()) {
      std::string error;
      if (!world.loadSceneNow(scene, &error)) {
        std::fprintf(stderr, "ringside: %s\n", error.c_str());
        return 1;
      }
    }
    return driver.run(std::cin, std::cout);
  }
  std::string scene = startScene(world, o);
  if (scene.empty()) {
    std::fprintf(stderr, "ringside: no scene to start: the build list in project.json is empty\n");
    return 1;
  }
  std::string error;
  if (!world.loadSceneNow(scene, &error)) {
    std::fprintf(stderr, "ringside: %s\n", error.c_str());
    return 1;
  }
  uint64_t frames = rs::runHeadless(world, o.frames.value_or(600));
  std::printf("headless: scene %s, %llu frames, %.2f s of game time, %zu objects\n",
              world.sceneName().c_str(), static_cast<unsigned long long>(frames),
              world.clock().gameTime, world.objects().size());
  if (!rs::runSummary().empty()) std::printf("%s\n", rs::runSummary().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  rs::app::ParseResult parsed = rs::app::parseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "ringside: %s (see --help)\n", parsed.error.c_str());
    return 2;
  }
  const Options& o = parsed.options;
  if (o.help) {
    std::fputs(rs::app::usage().c_str(), stdout);
    return 0;
  }
  rs::launchOptions() = rs::app::gameChoices(o);
  rs::app::registerGameTypes();
  if (o.headless) return runHeadless(o);
  std::fprintf(stderr, "ringside: this build has no window yet; run with --headless\n");
  return 1;
}
