// Pointer events for UI elements and for game components that sit on UI objects (the on-screen
// joystick and buttons). A component that also derives from PointerHandler receives the events
// of its object's rect. An event goes to the topmost raycast-target graphic under the pointer
// and from there to the nearest object, itself or an ancestor, with a handler for that kind of
// event (a label on a button lets the button take the press).
#pragma once

#include "platform/core/math.h"

namespace rs {

class Object;

struct PointerEvent {
  int pointerId = 0;
  Vec2 position;              // canvas units, bottom-left origin
  Vec2 delta;                 // since the pointer's previous event
  Vec2 pressPosition;         // where the press began
  Object* pressed = nullptr;  // the object that took the press, if any
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // Each hook returns whether it took the event. The defaults decline, so an object whose
  // handlers all decline passes a down, click or enter on to its parent. Up and drag go to
  // whichever object took the down.
  virtual bool onPointerDown(const PointerEvent&) { return false; }
  virtual bool onPointerUp(const PointerEvent&) { return false; }
  virtual bool onPointerClick(const PointerEvent&) { return false; }
  virtual bool onPointerDrag(const PointerEvent&) { return false; }
  virtual bool onPointerEnter(const PointerEvent&) { return false; }
  virtual bool onPointerExit(const PointerEvent&) { return false; }
};

}  // namespace rs
