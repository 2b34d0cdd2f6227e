// The frame's render step: collects the main camera, the sun, the sky and every active
// renderer into a FrameDescription, draws it (into a multisampled target when MSAA is on),
// lets the overlays (the UI canvas) draw on top, writes a pending screenshot, and shows the
// result in the window. Headless it draws only when a screenshot is asked for.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/render/frame_builder.h"
#include "platform/render/render_context.h"
#include "platform/render/render_target.h"
#include "platform/render/scene_renderer.h"

namespace rs {

class World;

struct RenderSettings {
  // 0 turns MSAA off; the driver's maximum caps it. -1 (auto): 4 on a GPU, off on a software
  // rasteriser, where 4x costs two to three times the frame.
  int msaaSamples = -1;
  bool renderEveryFrame = true;  // false headless: draw only for screenshots
  // The 3D scene is drawn at this fraction of the target's size and stretched to fit; the UI
  // stays sharp at full size. Below 1 trades detail for fill rate (software rasterisers).
  float renderScale = 1.0f;
  // A window taller than wide shows the picture in a landscape band (letterbox.h). Off for
  // offscreen pictures that are meant to be upright.
  bool landscapeOnly = true;
};

// Something drawn over the 3D scene, in target pixels (the UI canvas).
class RenderOverlay {
 public:
  virtual ~RenderOverlay() = default;
  // `band` is where the game is drawn in the window (see letterbox.h).
  virtual void drawOverlay(SurfaceSize window, const SurfaceRect& band) = 0;
};

class RenderSystem : public EngineSystem {
 public:
  // Takes the context (it must be current). Check ready(): shaders can fail to build.
  RenderSystem(World& world, std::unique_ptr<RenderContext> context, RenderSettings settings);
  ~RenderSystem() override;

  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }
  RenderContext& context() { return *context_; }
  RenderSettings& settings() { return settings_; }

  void onRender() override;

  // The next rendered frame is written to `path` (a .png). Headless, the next frame renders
  // because of it. The result is one log line and a "screenshot" record.
  void requestScreenshot(const std::string& path);
  bool screenshotPending() const { return !pendingScreenshot_.empty(); }
  // How the last requested screenshot went: written, or the error (empty before any).
  struct ScreenshotResult {
    std::string path;
    bool written = false;
    std::string error;
  };
  const ScreenshotResult& lastScreenshot() const { return lastScreenshot_; }
  // Renders the world as it stands now and writes it; false with `error` on failure.
  bool captureNow(const std::string& path, std::string* error);
  // Renders the world as it stands now and returns the pixels (tests, tools).
  PixelImage renderImage();

  // Overlays draw in the order added. The renderer owns them, so their GL objects go before
  // the context does.
  void addOverlay(std::unique_ptr<RenderOverlay> overlay);
  const RenderStats& lastStats() const { return stats_; }

 private:
  bool renderFrame(std::string* error);
  PixelImage readFrame();
  void buildFrame(FrameDescription& frame);

  World& world_;
  std::unique_ptr<RenderContext> context_;  // declared before the GL objects: outlives them
  RenderSettings settings_;
  SceneRenderer renderer_;
  GpuResources gpu_;
  RenderTarget sceneTarget_;     // multisampled, at the scene's size
  RenderTarget scaledTarget_;    // resolved, at the scene's size when that is not the target's
  RenderTarget resolvedTarget_;  // the target's size: the UI draws here, screenshots read it
  bool intoWindow_ = false;      // the last frame was drawn straight into the window instead
  std::vector<std::unique_ptr<RenderOverlay>> overlays_;
  std::string pendingScreenshot_;
  ScreenshotResult lastScreenshot_;
  RenderStats stats_;
  bool ready_ = false;
  std::string error_;
};

// True when `path` may be written as a screenshot: ends in ".png" and has no ".." part.
bool isScreenshotPath(const std::string& path, std::string* error);

}  // namespace rs
