/*
 * Turns a target size into a scale and a rect in canvas units, then gives the elements below the
 * canvas their rects. The walk goes parent first, because a child is placed inside its parent's
 * rect, and the visitor is called in that same order. An inactive child is skipped with its whole
 * subtree.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/object.h"

namespace rs {
namespace {

void layoutChildren(Object& parent, const CanvasRect& parentRect,
                    const std::function<void(Object&, const CanvasRect&)>& visit) {
  for (Object* child : parent.transform().children()) {
    if (!child->activeSelf()) continue;
    // Without a UiRect the object passes its parent's rect on to its children.
    CanvasRect r = parentRect;
    if (auto* rect = child->getComponent<UiRect>()) {
      r = placeRect(parentRect, rect->layout());
      rect->setRect(r);
    }
    if (visit) visit(*child, r);
    layoutChildren(*child, r, visit);
  }
}

}  // namespace

float Canvas::scaleFor(SurfaceSize target) const {
  if (target.width <= 0 || target.height <= 0) return 1;
  const float m = clamp01(matchWidthOrHeight);
  const float logW = std::log2(target.width / referenceWidth);
  const float logH = std::log2(target.height / referenceHeight);
  // With match 0.5, a 3840x1080 target gives logs 1 and 0, so the scale is 2^0.5, about 1.41.
  return std::exp2(lerp(logW, logH, m));
}

CanvasRect Canvas::rectFor(SurfaceSize target) const {
  const float s = scaleFor(target);
  return {0, 0, target.width / s, target.height / s};
}

void Canvas::layout(SurfaceSize target,
                    const std::function<void(Object&, const CanvasRect&)>& visit) {
  scale_ = scaleFor(target);
  rect_ = rectFor(target);
  if (auto* own = getComponent<UiRect>()) own->setRect(rect_);
  if (visit) visit(object(), rect_);
  layoutChildren(object(), rect_, visit);
}

}  // namespace rs
