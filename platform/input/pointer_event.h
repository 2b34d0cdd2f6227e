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
  Vec2 position{};  // window pixels, origin at the top-left corner, y down
};

}  // namespace rs
