// A finger or the mouse, as the UI sees it.
#pragma once

#include "platform/core/math.h"

namespace rs {

// The mouse is pointer 0; each finger on a touch screen gets the lowest free id from 1 on,
// kept until it lifts.
inline constexpr int kMousePointer = 0;

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
  int pointer = kMousePointer;
  PointerPhase phase = PointerPhase::Down;
  // Pixels of the drawn image with the origin at the bottom-left corner and y up: the UI
  // canvas's and the camera's screen coordinates.
  Vec2 position{};
};

}  // namespace rs
