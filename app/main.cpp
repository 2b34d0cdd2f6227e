// ringside: the game, in a window or headless.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/asset_root.h"
#include "app/game_types.h"
#include "app/match_invariants.h"
#include "app/options.h"
#include "app/perf_log.h"
#include "app/recording.h"
#include "app/world_setup.h"
#include "frontend/consent_links.h"
#include "match/match_choices.h"
#include "platform/animation/model_prefetch.h"
#include "platform/backend/headless/headless_loop.h"
#include "platform/backend/sdl/audio_focus.h"
#include "platform/backend/sdl/desktop_opener.h"
#include "platform/backend/sdl/gl_driver_warmup.h"
#include "platform/backend/sdl/input_connection.h"
#include "platform/backend/sdl/session_bus.h"
#include "platform/backend/sdl/video.h"
#include "platform/core/driver.h"
#include "platform/core/launch_options.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/render_types.h"
#include "services/ads_manager_wrapper.h"
#include "services/direct_start.h"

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

// A start straight into a named scene brings the services up as the consent scene would; a
// start at the consent scene hands its answer to the ad wrapper.
void startServices(rs::World& world, const Options& o) {
  rs::ConsentLinks::initializeAds.answer(
      &world, [&world](bool consent) { rs::adsWrapper(world).initialize(consent); });
  if (!o.scene.empty()) rs::startServicesAsAfterConsent(world);
}

std::string startScene(rs::World& world, const Options& o) {
  if (!o.scene.empty()) return o.scene;
  return world.buildScenes().empty() ? std::string() : world.buildScenes().front();
}

// The match picks of the command line into the game data, before the first scene loads;
// false, with the reason printed, when they do not fit the roster or the mode.
bool applyMatchPicks(rs::World& world) {
  const std::string error = rs::applyMatchChoices(world, rs::launchOptions());
  if (error.empty()) return true;
  std::fprintf(stderr, "ringside: %s (see --help)\n", error.c_str());
  return false;
}

// Runs one more frame with a screenshot asked for; 0 when the PNG was written.
template <class RunFrame>
int writeScreenshot(rs::World& world, const std::string& path, RunFrame runFrame) {
  std::string error;
  if (!rs::requestScreenshot(world, path, &error)) {
    std::fprintf(stderr, "ringside: %s\n", error.c_str());
    return 1;
  }
  runFrame(world);
  const auto& result = world.system<rs::RenderSystem>()->lastScreenshot();
  if (!result.written) {
    std::fprintf(stderr, "ringside: %s\n", result.error.c_str());
    return 1;
  }
  return 0;
}

// Runs the match with its invariants checked after every frame; 3 at the first broken one, 4
// when the match has not ended (the game asked to quit) within `budget` frames.
int runChecked(rs::World& world, uint64_t budget, uint64_t* ran) {
  rs::app::MatchInvariants invariants;
  for (*ran = 0; *ran < budget && !world.platform().quitRequested(); ++*ran) {
    rs::runHeadlessFrame(world);
    if (std::string broken = invariants.check(world); !broken.empty()) {
      std::fprintf(stderr, "ringside: invariant broken at frame %llu: %s\n",
                   static_cast<unsigned long long>(*ran), broken.c_str());
      return 3;
    }
  }
  std::printf("invariants: held for %llu frames, at most %zu objects\n",
              static_cast<unsigned long long>(*ran), invariants.mostObjects());
  if (!world.platform().quitRequested()) {
    std::fprintf(stderr, "ringside: the match did not reach its end in %llu frames\n",
                 static_cast<unsigned long long>(budget));
    return 4;
  }
  return 0;
}

rs::app::PerfLog& perfLog() {
  static rs::app::PerfLog log;
  return log;
}

// Writes the performance log when one was asked for; `status` is the run's exit status.
int finish(const Options& o, bool windowed, int status) {
  if (!o.perfLog.empty() && !perfLog().write(o.perfLog, windowed) && status == 0) return 1;
  return status;
}

int runHeadless(const Options& o) {
  // As in a window: the driver and the clips load on workers while the context is made.
  rs::GlDriverWarmup driver(rs::GlDriverKind::Headless);
  rs::World world(worldOptions(o));
  rs::ModelPrefetch clips(world.resources());
  perfLog().mark("world");
  // Headless pictures are drawn only for screenshots; without GL the game still runs.
  rs::VideoOptions video;
  video.headless = true;
  std::string videoError;
  if (!rs::startVideo(world, video, &videoError)) {
    if (!o.screenshot.empty()) {
      std::fprintf(stderr, "ringside: %s\n", videoError.c_str());
      return 1;
    }
    rs::log("headless without pictures: " + videoError);
  }
  perfLog().mark("video");
  rs::app::installEngineSystems(world, true);
  perfLog().mark("engine systems");
  if (!applyMatchPicks(world)) return 2;
  startServices(world, o);
  if (o.drive) {
    rs::Driver driver(world, [](rs::World& w) {
      rs::runHeadlessFrame(w);
      perfLog().frameDone(w.sceneName());
    });
    // The first scene of the build, as a launch on the phone, unless --scene names another.
    if (std::string scene = startScene(world, o); !scene.empty()) {
      std::string error;
      if (!world.loadSceneNow(scene, &error)) {
        std::fprintf(stderr, "ringside: %s\n", error.c_str());
        return 1;
      }
    }
    return finish(o, false, driver.run(std::cin, std::cout));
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
  perfLog().mark("scene loaded");
  uint64_t frames = 0;
  if (!o.record.empty()) {
    if (!rs::app::recordRun(world, o, o.frames.value_or(600), o.record, &frames, &error)) {
      std::fprintf(stderr, "ringside: %s\n", error.c_str());
      return 1;
    }
  } else if (!o.replay.empty()) {
    if (rs::app::replayRun(world, o.replay, &frames, &error) != 0) {
      std::fprintf(stderr, "ringside: %s\n", error.c_str());
      return 1;
    }
  } else if (o.checkInvariants) {
    if (int status = runChecked(world, o.frames.value_or(600), &frames); status != 0) return status;
  } else {
    const uint64_t wanted = o.frames.value_or(600);
    for (; frames < wanted && !world.platform().quitRequested(); ++frames) {
      rs::runHeadlessFrame(world);
      perfLog().frameDone(world.sceneName());
    }
  }
  std::printf("headless: scene %s, %llu frames, %.2f s of game time, %zu objects\n",
              world.sceneName().c_str(), static_cast<unsigned long long>(frames),
              world.clock().gameTime, world.objects().size());
  if (!rs::runSummary().empty()) std::printf("%s\n", rs::runSummary().c_str());
  if (!o.screenshot.empty())
    return finish(o, false, writeScreenshot(world, o.screenshot, rs::runHeadlessFrame));
  return finish(o, false, 0);
}

int runWindowed(const Options& o) {
  rs::skipSessionBusAutolaunch();  // before any thread: it may set an environment variable
  // The GL driver loads and the fighters' clips decode on workers while the window opens.
  rs::GlDriverWarmup driver(rs::GlDriverKind::Window);
  rs::World world(worldOptions(o));
  rs::ModelPrefetch clips(world.resources());
  perfLog().mark("world");
  // The window first: its event pump then runs before input reads its state each frame.
  std::string error;
  if (!rs::startVideo(world, rs::VideoOptions{}, &error)) {
    std::fprintf(stderr, "ringside: %s (try --headless)\n", error.c_str());
    return 1;
  }
  perfLog().mark("video");
  rs::app::installEngineSystems(world, false);
  perfLog().mark("engine systems");
  if (!applyMatchPicks(world)) return 2;
  startServices(world, o);
  // Store and web pages open in the desktop's browser; the hook has checked the address.
  world.platform().setOpener(rs::openInBrowser);
  // Keys, pads and pointers from the window's events; sound mutes while it lacks focus.
  rs::connectInputToWindow();
  rs::connectAudioToWindow();
  std::string scene = startScene(world, o);
  if (scene.empty() || !world.loadSceneNow(scene, &error)) {
    std::fprintf(stderr, "ringside: %s\n", scene.empty() ? "no scene to start" : error.c_str());
    return 1;
  }
  perfLog().mark("scene loaded");
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  // Real frame times, capped so a stall (a dragged window) does not jump the game ahead.
  auto runFrame = [&last](rs::World& w) {
    const auto now = Clock::now();
    const double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    w.runFrame(dt > 0.1 ? 0.1 : dt);
    perfLog().frameDone(w.sceneName());
  };
  for (uint64_t frame = 0; !world.platform().quitRequested(); ++frame) {
    if (o.frames && frame >= *o.frames) break;
    runFrame(world);
  }
  if (!o.screenshot.empty()) return finish(o, true, writeScreenshot(world, o.screenshot, runFrame));
  return finish(o, true, 0);
}

}  // namespace

int main(int argc, char** argv) {
  perfLog().begin();
  std::vector<std::string> args(argv + 1, argv + argc);
  rs::app::ParseResult parsed = rs::app::parseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "ringside: %s (see --help)\n", parsed.error.c_str());
    return 2;
  }
  Options& o = parsed.options;
  if (!o.replay.empty()) {
    // The recording's own options, with this command line's folders.
    std::string path = o.replay, error;
    if (!rs::app::readRecordingOptions(path, o, &error)) {
      std::fprintf(stderr, "ringside: %s\n", error.c_str());
      return 2;
    }
    o.replay = path;
  }
  if (o.help) {
    std::fputs(rs::app::usage().c_str(), stdout);
    return 0;
  }
  rs::launchOptions() = rs::app::gameChoices(o);
  rs::app::registerGameTypes();
  perfLog().mark("types registered");
  if (o.headless) return runHeadless(o);
  return runWindowed(o);
}
