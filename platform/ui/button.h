// A pressable element: tints its target graphic for normal, hovered, pressed and disabled, and
// on a click (press and release over it) makes the calls wired in the scene file: each names an
// object, optionally a component type, an operation and an optional argument.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/convert.h"
#include "platform/core/handle.h"
#include "platform/ui/pointer_events.h"

namespace rs {

struct ButtonCall {
  ObjectRef target;       // the object whose operation is called (default: the button's)
  std::string component;  // registered type name; empty: every component of the object
  std::string operation;
  Json argument;  // null: no argument
};

class Graphic;

class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  ObjectRef targetGraphic;  // empty: the button's own graphic
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.95f, 0.95f, 0.95f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::vector<ButtonCall> onClick;
  // Chosen by keys or a game controller: drawn as hovered (not saved).
  bool focused = false;

  bool isPressed() const { return pressedBy_ >= 0; }
  // Makes the wired calls, as a click would (the driver's tap, tests).
  void Click();

  void onFrame() override;
  void onDisable() override;
  bool onPointerDown(const PointerEvent& e) override;
  bool onPointerUp(const PointerEvent& e) override;
  bool onPointerClick(const PointerEvent& e) override;
  bool onPointerEnter(const PointerEvent& e) override;
  bool onPointerExit(const PointerEvent& e) override;

 private:
  Graphic* graphic() const;
  int pressedBy_ = -1;
  int hovers_ = 0;
};

// Calls `operation` on `target`'s component of type `component` (or sends it to all of the
// object's components when `component` is empty); a missing object, type or operation is one
// error line naming `caller` and the call. Returns whether it was made.
bool callOperation(Object& caller, const ButtonCall& call);

}  // namespace rs
