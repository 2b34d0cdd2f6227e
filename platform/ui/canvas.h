// The root of a UI: a reference resolution of 1920x1080 (a phone held sideways) scaled to the
// target, keeping its aspect by matching width and height halfway (in log space, so a screen
// twice as wide and half as tall keeps scale 1). The canvas covers the whole target; its units
// are reference pixels. Children draw in hierarchy order: later siblings on top.
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/render_context.h"
#include "platform/ui/ui_rect.h"

namespace rs {

class Object;

class Canvas : public Component {
 public:
  float referenceWidth = 1920;
  float referenceHeight = 1080;
  float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
  int sortOrder = 0;                // higher canvases draw on top and get pointers first

  // Target pixels per canvas unit.
  float scaleFor(SurfaceSize target) const;
  CanvasRect rectFor(SurfaceSize target) const;
  // Computes the rect of every element under the canvas for `target`; `visit` sees each active
  // element in draw order with its rect.
  void layout(SurfaceSize target,
              const std::function<void(Object&, const CanvasRect&)>& visit = nullptr);
  float scale() const { return scale_; }
  const CanvasRect& rect() const { return rect_; }

 private:
  float scale_ = 1;
  CanvasRect rect_;
};

}  // namespace rs
