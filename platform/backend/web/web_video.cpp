/*
 * Registers the render and UI types, opens the canvas and hands it to the renderer, with a system
 * that refits it at each platform-events call. A failed open skips the renderer but still reaches
 * installUi.
 */
#include "platform/backend/web/web_video.h"

#include <memory>

#include "platform/backend/web/web_canvas.h"
#include "platform/core/world.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"

namespace rs {
namespace {

class CanvasFitSystem final : public EngineSystem {
 public:
  explicit CanvasFitSystem(WebCanvas& canvas) : canvas_(canvas) {}
  void onPlatformEvents() override { canvas_.fitToPage(); }

 private:
  WebCanvas& canvas_;
};

}  // namespace

bool startWebVideo(World& world, std::string* error) {
  registerRenderTypes();
  registerUiTypes();
  std::unique_ptr<WebCanvas> canvas = WebCanvas::open(kGameCanvas, error);
  bool ok = canvas != nullptr;
  if (ok) {
    // Must come before installRenderer, which takes the pointer and leaves it null here; the move
    // does not change the canvas's address, so the system's reference still names the same object.
    world.addSystem(std::make_unique<CanvasFitSystem>(*canvas));
    RenderSettings settings;
    settings.renderEveryFrame = true;
    settings.msaaSamples = 0;  // phones and the software rasteriser: the frame rate first
    ok = installRenderer(world, std::move(canvas), settings, error) != nullptr;
  }
  installUi(world);
  return ok;
}

}  // namespace rs
