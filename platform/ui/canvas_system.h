// The UI's engine system: at the start of each frame it lays out every canvas for the current
// target size and delivers the pointer samples fed since the last frame; when a frame is
// rendered it draws every canvas over the 3D scene in hierarchy order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/render/render_context.h"
#include "platform/ui/pointer_dispatcher.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_textures.h"

namespace rs {

class World;
class Canvas;

class CanvasSystem : public EngineSystem {
 public:
  // Pointer samples fed before this system (for another world) mean nothing to it.
  explicit CanvasSystem(World& world) : world_(world) { PointerInput::clear(); }
  ~CanvasSystem() override { PointerInput::clear(); }

  void onPlatformEvents() override;
  void onSceneUnloaded() override { dispatcher_.reset(); }

  // Lays out every canvas for `target` and rebuilds the pointer hit list.
  void layout(SurfaceSize target);
  // Delivers the queued pointer samples now (the driver's ops use it to answer at once).
  void deliverPointers();
  void draw(SurfaceSize window, const SurfaceRect& band, GlDialect dialect);

  PointerDispatcher& pointers() { return dispatcher_; }
  const std::vector<HitTarget>& hitTargets() const { return hitTargets_; }
  // Canvas units -> the canvas of the topmost canvas (all canvases share one scale).
  Vec2 normalizedToCanvas(Vec2 normalized) const;

 private:
  std::vector<Canvas*> canvasesInOrder() const;

  World& world_;
  PointerDispatcher dispatcher_;
  std::vector<HitTarget> hitTargets_;
  SurfaceSize laidOutFor_;
  std::unique_ptr<UiPainter> painter_;
  bool painterFailed_ = false;
  UiTextures textures_;
};

}  // namespace rs
