/*
 * Computes a child's rect from its parent's rect and layout values, and converts canvas points to
 * positions relative to the pivot of the last stored rect.
 */
#include "platform/ui/ui_rect.h"

namespace rs {

CanvasRect placeRect(const CanvasRect& parent, const RectLayout& l) {
  const float ax0 = parent.x0 + parent.width() * l.anchorMin.x;
  const float ay0 = parent.y0 + parent.height() * l.anchorMin.y;
  const float ax1 = parent.x0 + parent.width() * l.anchorMax.x;
  const float ay1 = parent.y0 + parent.height() * l.anchorMax.y;
  // With a parent 200 wide from 0, anchors 0.25 and 0.75, size -20 and a centred pivot, w is 80
  // and x runs from 60 to 140.
  const float w = (ax1 - ax0) + l.size.x;
  const float h = (ay1 - ay0) + l.size.y;
  // The pivot sits at the same fraction of the anchor span, shifted by the anchored position.
  const float px = ax0 + (ax1 - ax0) * l.pivot.x + l.anchoredPosition.x;
  const float py = ay0 + (ay1 - ay0) * l.pivot.y + l.anchoredPosition.y;
  CanvasRect r;
  r.x0 = px - w * l.pivot.x;
  r.y0 = py - h * l.pivot.y;
  r.x1 = r.x0 + w;
  r.y1 = r.y0 + h;
  return r;
}

Vec2 UiRect::pivotPoint() const {
  return {rect_.x0 + rect_.width() * pivot.x, rect_.y0 + rect_.height() * pivot.y};
}

Vec2 UiRect::toLocal(Vec2 canvasPoint) const {
  return canvasPoint - pivotPoint();
}

}  // namespace rs
