// The desktop window under SDL's offscreen driver (an EGL pbuffer: no display needed).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/backend/sdl/sdl_events.h"
#include "platform/backend/sdl/video.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace rs {
namespace {

TEST(SdlEvents, ListenersSeeEveryEventInOrderAndMayUnsubscribeWhileCalled) {
  std::vector<std::string> seen;
  // Declared ahead of its listener because the callback removes itself by this token, which is
  // known once addSdlEventListener has returned.
  int second = 0;
  const int first = addSdlEventListener(
      [&](const SDL_Event& e) { seen.push_back("first " + std::to_string(e.type)); });
  second = addSdlEventListener([&](const SDL_Event&) {
    seen.push_back("second");
    removeSdlEventListener(second);
  });
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  // The first dispatch reaches both listeners, and the second one drops out during it. The next
  // dispatch reaches just the first, and the last reaches nobody, which gives the three entries
  // below.
  dispatchSdlEvent(event);
  dispatchSdlEvent(event);
  removeSdlEventListener(first);
  dispatchSdlEvent(event);
  const std::string user = std::to_string(SDL_USEREVENT);
  EXPECT_EQ(seen, (std::vector<std::string>{"first " + user, "second", "first " + user}));
}

TEST(SdlWindow, OffscreenWindowRendersTheSceneAndTogglesFullscreen) {
  World world;
  VideoOptions options;
  options.window.width = 160;
  options.window.height = 90;
  options.msaaSamples = 0;
  std::string error;
  ASSERT_TRUE(startVideo(world, options, &error)) << error;
  SdlWindow* window = windowOf(world);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->drawableSize(), (SurfaceSize{160, 90}));

  world.createObject("Camera")->addComponent<Camera>();
  Object* box = world.createObject("Box");
  box->transform().setPosition({0, 0, 4});
  auto* r = box->addComponent<MeshRenderer>();
  r->material.shading = Shading::Unlit;
  r->material.baseColor = {0, 0, 1, 1};
  // A bigger red box behind it: the window's own depth buffer keeps the blue one in front
  // (without MSAA the scene is drawn straight into the window).
  Object* back = world.createObject("Back");
  back->transform().setPosition({0, 0, 6});
  back->transform().setLocalScale({3, 3, 1});
  auto* behind = back->addComponent<MeshRenderer>();
  behind->material.shading = Shading::Unlit;
  behind->material.baseColor = {1, 0, 0, 1};
  world.runFrame(1.0 / 60);
  PixelImage image = world.system<RenderSystem>()->renderImage();
  // (80, 45) is the centre of the 160 by 90 image, where both boxes lie behind each other. The red
  // one is created later, so drawing in creation order without a depth test would leave red here.
  EXPECT_EQ(image.at(80, 45), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(image.at(80, 30), (Rgba8{255, 0, 0, 255})) << "the back box shows around the front one";

  std::vector<Uint32> heard;
  const int token = addSdlEventListener([&](const SDL_Event& e) { heard.push_back(e.type); });
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  // The event waits in SDL's queue until runFrame handles it, so each push needs a frame before
  // its effect can be checked.
  SDL_PushEvent(&key);
  world.runFrame(1.0 / 60);
  EXPECT_NE(std::find(heard.begin(), heard.end(), Uint32(SDL_KEYDOWN)), heard.end())
      << "listeners hear the event before the window acts on it";
  EXPECT_TRUE(window->fullscreen());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  world.runFrame(1.0 / 60);
  EXPECT_TRUE(world.platform().quitRequested());
  // The listener holds a reference to the local heard, so it must be gone before the test returns.
  removeSdlEventListener(token);
}

}  // namespace
}  // namespace rs
