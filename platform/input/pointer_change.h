// A finger or the mouse as it moves, presses and lifts. (The UI turns these into its own
// pointer events on widgets.)
#pragma once

#include "platform/core/math.h"

namespace rs {

// The mouse is pointer 0; each finger on a touch screen gets the lowest free id from 1 on,
// kept until it lifts.
inline constexpr int kMousePointer = 0;

struct PointerPlace {
  Vec2 screen{};      // pixels of the drawn image, origin bottom-left, y up (camera and canvas)
  Vec2 normalized{};  // 0..1 across the window, origin top-left, y down (SDL's touch space)
};

enum class PointerPhase {
  Down,
  Move,   // a drag while pressed; the mouse also hovers
  Up,     // a finger that lifts is gone with it
  Leave,  // the mouse left the window
};

struct PointerChange {
  int pointer = kMousePointer;
  PointerPhase phase = PointerPhase::Down;
  PointerPlace place{};
  bool pressed = false;  // after this change
};

}  // namespace rs
