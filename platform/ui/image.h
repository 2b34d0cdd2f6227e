// A rectangle of colour, or a sprite from a PNG tinted by the colour; optionally nine-sliced
// (corners keep their size, edges and centre stretch), or kept at the sprite's aspect.
#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace rs {

class Image : public Graphic {
 public:
  std::string sprite;           // asset name, e.g. "ui/Panel.png"; empty: plain colour
  SliceBorders slice;           // sprite pixels; all zero: no nine-slice
  float sliceScale = 1;         // canvas units per sprite pixel in the borders
  bool preserveAspect = false;  // fit the sprite inside the rect without stretching

  void draw(UiDrawContext& context, const CanvasRect& rect) override;
};

}  // namespace rs
