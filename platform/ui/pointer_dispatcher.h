// Turns pointer samples into events on UI objects. Each pointer is tracked on its own, so two
// thumbs can hold the joystick and a button at once.
#pragma once

#include <map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/ui_rect.h"

namespace rs {

class Object;

// A raycast-target element as last laid out, in draw order (topmost last).
struct HitTarget {
  ObjectRef object;
  CanvasRect rect;
};

class PointerDispatcher {
 public:
  // `targets` is the draw-ordered list of raycast targets; `position` is in canvas units.
  void handle(int id, Vec2 position, bool down, bool gone, const std::vector<HitTarget>& targets);
  Object* hitTest(Vec2 position, const std::vector<HitTarget>& targets) const;
  // The object under the pointer after its last sample (null if none or unknown).
  Object* hovered(int id) const;
  Object* pressed(int id) const;
  void reset() { pointers_.clear(); }

 private:
  struct State {
    Vec2 position, pressPosition;
    bool down = false;
    ObjectRef hovered, pressed;
  };
  std::map<int, State> pointers_;
};

}  // namespace rs
