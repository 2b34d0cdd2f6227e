/*
 * Lays out the canvases, turns queued pointer samples into canvas units for the dispatcher, and
 * paints the graphics. The platform-event step runs layout before delivery, because layout
 * rebuilds the hit list that the samples are tested against. Drawing lays the canvases out again
 * for its band but leaves that hit list as it was. Both passes take their canvases from one sorted
 * list, lowest first, so the last one is topmost.
 */
#include "platform/ui/canvas_system.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace rs {

std::vector<Canvas*> CanvasSystem::canvasesInOrder() const {
  std::vector<Canvas*> canvases;
  for (Canvas* c : world_.findComponents<Canvas>()) {
    // A canvas inside another canvas is laid out as part of the outer one.
    Object* parent = c->object().transform().parent();
    if (c->enabled() && !(parent && parent->getComponentInParent<Canvas>())) canvases.push_back(c);
  }
  // Stable, so canvases with equal sortOrder keep the order in which findComponents gave them.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return canvases;
}

void CanvasSystem::layout(SurfaceSize target) {
  laidOutFor_ = target;
  hitTargets_.clear();
  for (Canvas* canvas : canvasesInOrder()) {
    canvas->layout(target, [&](Object& o, const CanvasRect& rect) {
      // Runs before the slider's children are placed, so a layout change it makes to them counts
      // in this same pass.
      if (auto* slider = o.getComponent<Slider>(); slider && slider->enabled())
        slider->updateFill();
      if (auto* g = o.getComponent<Graphic>(); g && g->enabled() && g->raycastTarget) {
        hitTargets_.push_back({&o, rect});
      }
    });
  }
}

Vec2 CanvasSystem::normalizedToCanvas(Vec2 n) const {
  // Every canvas has the same reference resolution in practice; use the topmost one's scale.
  std::vector<Canvas*> canvases = canvasesInOrder();
  // Until a layout has recorded a size, the camera's target size stands in.
  const SurfaceSize target = laidOutFor_.width > 0 ? laidOutFor_ : Camera::targetSize();
  const float scale = canvases.empty() ? 1 : canvases.back()->scaleFor(target);
  // Normalized y runs down and canvas y runs up: with a 1920x1080 target at scale 1, (0.25, 0.25)
  // becomes (480, 810).
  return {n.x * target.width / scale, (1 - n.y) * target.height / scale};
}

void CanvasSystem::deliverPointers() {
  for (const PointerSample& s : PointerInput::take()) {
    const Vec2 p = s.space == PointerSpace::Canvas ? s.position : normalizedToCanvas(s.position);
    dispatcher_.handle(s.id, p, s.down, s.gone, hitTargets_);
  }
}

void CanvasSystem::onPlatformEvents() {
  layout(Camera::targetSize());
  deliverPointers();
}

void CanvasSystem::draw(SurfaceSize window, const SurfaceRect& band, GlDialect dialect) {
  if (painterFailed_) return;
  if (!painter_) {
    painter_ = std::make_unique<UiPainter>();
    std::string error;
    if (!painter_->init(dialect, &error)) {
      logError("ui: " + error);
      // Remembered so that a failed init is logged once and not retried at each draw.
      painterFailed_ = true;
      return;
    }
  }
  // Canvases are laid out for the band; whatever hangs outside it (the turn-the-phone hint)
  // still shows on the bars.
  const SurfaceSize target = band.size();
  painter_->begin(window, {float(band.x), float(band.y)});
  for (Canvas* canvas : canvasesInOrder()) {
    UiDrawContext context{*painter_, textures_, world_.resources(), canvas->scaleFor(target)};
    canvas->layout(target, [&](Object& o, const CanvasRect& rect) {
      if (auto* slider = o.getComponent<Slider>(); slider && slider->enabled())
        slider->updateFill();
      for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) g->draw(context, rect);
      }
    });
  }
  painter_->end();
}

}  // namespace rs
