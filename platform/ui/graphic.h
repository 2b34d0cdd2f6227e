// The base of every visible UI element: a colour (with alpha) and whether pointers can hit it.
// A Button tints its target graphic without touching the graphic's own colour.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_rect.h"

namespace rs {

class Resources;
class UiTextures;

struct UiDrawContext {
  UiPainter& painter;
  UiTextures& textures;
  const Resources& files;
  float scale = 1;  // target pixels per canvas unit
  PixelRect toPixels(const CanvasRect& r) const {
    return {r.x0 * scale, r.y0 * scale, r.x1 * scale, r.y1 * scale};
  }
};

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  Color tint{1, 1, 1, 1};  // set by a Button each frame; not saved
  Color drawnColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  }
  virtual void draw(UiDrawContext& context, const CanvasRect& rect) = 0;
};

}  // namespace rs
