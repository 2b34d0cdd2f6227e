#include "platform/backend/web/web_loop.h"

#include <emscripten.h>

#include <string>

#include "platform/backend/web/web_page.h"
#include "platform/backend/web/web_store.h"
#include "platform/backend/web/web_test_door.h"
#include "platform/core/driver.h"
#include "platform/core/world.h"

namespace rs {
namespace {

constexpr double kLongestFrame = 0.1;  // a stalled tab does not jump the game ahead
constexpr double kDriverFrame = 1.0 / 60.0;

struct BrowserGame {
  WebWorldMaker makeWorld;
  std::unique_ptr<World> world;
  std::unique_ptr<Driver> driver;  // the page's test door
  double lastFrameMs = 0;
  bool firstFrameTold = false;
};

BrowserGame& game() {
  static BrowserGame instance;
  return instance;
}

void runOneFrame() {
  BrowserGame& g = game();
  if (!g.world) return;
  const double now = emscripten_get_now();
  const double dt = g.lastFrameMs > 0 ? (now - g.lastFrameMs) / 1000.0 : kDriverFrame;
  g.lastFrameMs = now;
  g.world->runFrame(dt > kLongestFrame ? kLongestFrame : dt);
  if (!g.firstFrameTold) {
    g.firstFrameTold = true;
    markFirstFrameDrawn();
  }
  if (g.world->platform().quitRequested()) emscripten_cancel_main_loop();
}

void startWorld() {
  BrowserGame& g = game();
  g.world = g.makeWorld();
  if (!g.world) return;
  registerWebTestDoor();
  g.driver = std::make_unique<Driver>(*g.world, [](World& w) { w.runFrame(kDriverFrame); });
  emscripten_set_main_loop(runOneFrame, 0, false);
}

}  // namespace

void runInBrowser(WebWorldMaker makeWorld) {
  game().makeWorld = std::move(makeWorld);
  loadWebStore(startWorld);
}

}  // namespace rs

// The page's test door: one automation request in, its JSON reply out (the same requests as
// `ringside --drive`). Null until the game has started.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rs_web_drive(const char* request) {
  static std::string reply;
  rs::BrowserGame& g = rs::game();
  if (!g.driver) return nullptr;
  reply = g.driver->handleLine(request ? request : "");
  return reply.c_str();
}
