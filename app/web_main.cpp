// ringside_web: the game in a browser page. The page's address query chooses the start as the
// command line does on the desktop (?scene=Training&player=2&seed=7); the browser then drives
// the frames.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "app/options.h"
#include "app/world_setup.h"
#include "match/match_choices.h"
#include "platform/backend/web/web_input.h"
#include "platform/backend/web/web_loop.h"
#include "platform/backend/web/web_page.h"
#include "platform/backend/web/web_store.h"
#include "platform/backend/web/web_video.h"
#include "platform/core/launch_options.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

using rs::app::Options;

// Where the packed assets and the fonts sit in the page's file system.
constexpr const char* kPackedAssets = "/assets";

// Only the choices of how a game starts come from the address; paths, frame counts and the
// headless switches stay the command line's.
constexpr const char* kQueryOptions[] = {"scene",     "seed",      "player", "opponent",
                                         "opponents", "bot-level", "mode",   "autoplay"};

std::vector<std::string> argumentsFromQuery() {
  std::vector<std::string> args;
  for (const auto& [name, value] : rs::pageQuery()) {
    bool known = false;
    for (const char* option : kQueryOptions) known = known || name == option;
    if (!known) {
      rs::log("page address: \"" + name + "\" chooses nothing; ignored");
      continue;
    }
    args.push_back("--" + name);
    if (name != "autoplay") args.push_back(value);
  }
  return args;
}

std::unique_ptr<rs::World> startGame(const Options& o) {
  rs::WorldOptions worldOptions;
  worldOptions.assetRoots = {kPackedAssets};
  worldOptions.dataDir = rs::kWebDataDir;
  worldOptions.seed = o.seed;
  auto world = std::make_unique<rs::World>(worldOptions);
  std::string error;
  if (!rs::startWebVideo(*world, &error)) {
    rs::logError(error);
    return nullptr;
  }
  rs::connectWebInput(*world, rs::kGameCanvas);
  rs::app::installEngineSystems(*world, false);
  rs::connectWebPage(*world);
  rs::keepWebStore(*world);
  // The match picks of the address (mode, player, opponent) into the game data.
  if (std::string picks = rs::applyMatchChoices(*world, rs::launchOptions()); !picks.empty()) {
    rs::logError("page address: " + picks);
    return nullptr;
  }
  std::string scene = o.scene;
  if (scene.empty() && !world->buildScenes().empty()) scene = world->buildScenes().front();
  if (scene.empty() || !world->loadSceneNow(scene, &error)) {
    rs::logError(scene.empty() ? "no scene to start: the build list is empty" : error);
    return nullptr;
  }
  return world;
}

}  // namespace

int main() {
  rs::app::ParseResult parsed = rs::app::parseOptions(argumentsFromQuery());
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "ringside: page address: %s\n", parsed.error.c_str());
    return 2;
  }
  static const Options options = parsed.options;
  rs::launchOptions() = rs::app::gameChoices(options);
  rs::app::registerGameTypes();
  rs::runInBrowser([] { return startGame(options); });
  return 0;
}
