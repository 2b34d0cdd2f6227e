// Where a UI element sits, in canvas units (origin at the canvas's bottom-left, y up):
// anchors are fractions of the parent's rect (min and max corners; equal anchors pin a point,
// different ones stretch), the pivot is the fraction of the element's own rect that sits at
// the anchored position, and `size` is the element's size beyond the anchors' span (its plain
// size when the anchors meet). Elements without a UiRect fill their parent.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rs {

struct CanvasRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  Vec2 centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
  bool contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  bool operator==(const CanvasRect&) const = default;
};

struct RectLayout {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 size{100, 100};
};
CanvasRect placeRect(const CanvasRect& parent, const RectLayout& layout);

class UiRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 size{100, 100};

  RectLayout layout() const { return {anchorMin, anchorMax, pivot, anchoredPosition, size}; }
  // The rect of the last layout pass (every frame, and on demand by the canvas).
  const CanvasRect& rect() const { return rect_; }
  void setRect(const CanvasRect& r) { rect_ = r; }
  // A canvas point relative to this element's pivot point.
  Vec2 toLocal(Vec2 canvasPoint) const;
  Vec2 pivotPoint() const;

 private:
  CanvasRect rect_;
};

}  // namespace rs
