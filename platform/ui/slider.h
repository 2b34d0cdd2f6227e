// A value from `minValue` to `maxValue` shown by a fill: the fill element's anchors span the
// part of the slider's rect that the value covers, in the slider's direction (a health bar on
// the right of the HUD fills right to left). Display only; the game sets `value`.
#pragma once

#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/handle.h"

namespace rs {

RS_ENUM(SliderDirection, int, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

class Slider : public Component {
 public:
  float value = 1;
  float minValue = 0;
  float maxValue = 1;
  SliderDirection direction = SliderDirection::LeftToRight;
  ObjectRef fill;  // a child with a UiRect, usually an Image

  void setValue(float v);
  float normalizedValue() const;
  // Writes the fill's anchors from the value; the canvas calls it before every layout.
  void updateFill();
};

}  // namespace rs
