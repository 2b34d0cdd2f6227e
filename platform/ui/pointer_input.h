// The UI's pointer input: whoever knows about fingers and mice (platform/input from the window,
// the driver's "pointer" op, a test) feeds samples here; the canvas system turns them into
// down, up, click, drag, enter and exit events at the start of the next frame, in the order fed.
//
// A sample is the state of one pointer: its id (any int; each finger its own, the mouse one),
// its position, and whether it is pressed. A change from up to down is a press, down to up a
// release, a new position a move (a drag while down). `gone` says the pointer no longer exists
// (a lifted finger, a mouse that left the window): it is released if down and stops hovering.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace rs {

enum class PointerSpace {
  Canvas,      // canvas units: origin bottom-left, y up, 1920x1080-ish (what the driver uses)
  Normalized,  // 0..1 across the window, origin top-left, y down (SDL touch coordinates;
               // mouse pixels divided by the window size)
};

struct PointerSample {
  int id = 0;
  Vec2 position;
  PointerSpace space = PointerSpace::Canvas;
  bool down = false;
  bool gone = false;
};

class PointerInput {
 public:
  static void feed(const PointerSample& sample);
  // The samples fed since the last call, oldest first.
  static std::vector<PointerSample> take();
  static void clear();
};

}  // namespace rs
