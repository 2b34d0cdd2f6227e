/*
 * Turns one device change into one UI sample without keeping state: an Up from finger 2 is gone,
 * an Up from the mouse is not.
 */
#include "platform/input/ui_pointer_feed.h"

namespace rs {

PointerSample toPointerSample(const PointerChange& change) {
  PointerSample sample;
  sample.id = change.pointer;
  sample.position = change.place.normalized;
  sample.space = PointerSpace::Normalized;
  sample.down = change.pressed;
  sample.gone = change.phase == PointerPhase::Leave ||
                (change.phase == PointerPhase::Up && change.pointer != kMousePointer);
  return sample;
}

}  // namespace rs
