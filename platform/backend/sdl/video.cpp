#include "platform/backend/sdl/video.h"

#include "platform/core/world.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"

namespace rs {
namespace {

// Pumps the window's events at the start of the frame; a closed window asks the game to quit.
class SdlEventSystem : public EngineSystem {
 public:
  SdlEventSystem(World& world, SdlWindow& window) : world_(world), window_(window) {}
  void onPlatformEvents() override {
    window_.pumpEvents();
    if (window_.quitRequested()) world_.platform().quit();
  }

 private:
  World& world_;
  SdlWindow& window_;
};

}  // namespace

bool startVideo(World& world, const VideoOptions& options, std::string* error) {
  registerRenderTypes();
  registerUiTypes();
  std::unique_ptr<RenderContext> context =
      openRenderContext(options.headless, options.window, error);
  bool ok = context != nullptr;
  if (ok) {
    // Events first, so input fed from them reaches the UI in the same frame.
    if (auto* window = dynamic_cast<SdlWindow*>(context.get())) {
      world.addSystem(std::make_unique<SdlEventSystem>(world, *window));
    }
    RenderSettings settings;
    settings.msaaSamples = options.msaaSamples;
    settings.renderEveryFrame = !options.headless;
    ok = installRenderer(world, std::move(context), settings, error) != nullptr;
  }
  installUi(world);
  return ok;
}

SdlWindow* windowOf(World& world) {
  auto* renderer = world.system<RenderSystem>();
  return renderer ? dynamic_cast<SdlWindow*>(&renderer->context()) : nullptr;
}

}  // namespace rs
