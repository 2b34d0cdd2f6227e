/*
 * Turns a slider's value into a fraction of its range and writes that into the anchors of the
 * fill's UiRect, which a later layout pass turns into a position.
 */
#include "platform/ui/slider.h"

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/ui_rect.h"

namespace rs {

void Slider::setValue(float v) {
  value = clamp(v, minValue, maxValue);
}

float Slider::normalizedValue() const {
  // An empty or inverted range counts as 0, which also avoids dividing by zero.
  if (maxValue <= minValue) return 0;
  return clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::updateFill() {
  Object* f = fill.get();
  if (!f) return;
  auto* rect = f->getComponent<UiRect>();
  if (!rect) return;
  const float t = normalizedValue();
  switch (direction) {
    case SliderDirection::LeftToRight:
      rect->anchorMin = {0, 0};
      rect->anchorMax = {t, 1};
      break;
    case SliderDirection::RightToLeft:
      rect->anchorMin = {1 - t, 0};
      rect->anchorMax = {1, 1};
      break;
    case SliderDirection::BottomToTop:
      rect->anchorMin = {0, 0};
      rect->anchorMax = {1, t};
      break;
    case SliderDirection::TopToBottom:
      rect->anchorMin = {0, 1 - t};
      rect->anchorMax = {1, 1};
      break;
  }
  // With no extra size or offset the rect is exactly the anchor span.
  rect->size = {0, 0};
  rect->anchoredPosition = {0, 0};
}

}  // namespace rs
