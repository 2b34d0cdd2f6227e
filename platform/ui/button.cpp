/*
 * Runs a button's list of configured calls when it is clicked and tints its graphic to show its
 * state. Pointer events update which pointer holds it and how many hover; onFrame() turns that
 * state into a colour. Click() passes each entry to callOperation(), which finds the operation by
 * name and logs what goes wrong, so one failed call does not stop the next.
 */
#include "platform/ui/button.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/ui/graphic.h"

namespace rs {

// With no component named, the operation is sent to the object and true is returned whatever comes
// of it.
bool callOperation(Object& caller, const ButtonCall& call) {
  Object* target = call.target.get();
  // A target that resolves to null means the button's own object.
  if (!target) target = &caller;
  const std::string what = "button " + caller.path() + ": call " +
                           (call.component.empty() ? "" : call.component + ".") + call.operation +
                           " on " + target->path();
  if (call.operation.empty()) {
    logError(what + ": no operation named");
    return false;
  }
  // A null argument becomes an empty list, and 5 becomes [5].
  const Json args = call.argument.is_null() ? Json::array() : Json::array({call.argument});
  if (call.component.empty()) {
    target->send(call.operation, call.argument);
    return true;
  }
  const TypeInfo* type = Registry::find(call.component);
  if (!type) {
    logError(what + ": no component type '" + call.component + "'");
    return false;
  }
  Component* component = target->getComponent(*type);
  if (!component) {
    logError(what + ": the object has no " + call.component);
    return false;
  }
  const OpInfo* op = nullptr;
  // Searches from the component's actual type up through its bases, so the most derived operation
  // of that name wins.
  for (const TypeInfo* t = component->type(); t && !op; t = t->base) op = t->findOp(call.operation);
  if (!op) {
    logError(what + ": " + call.component + " has no operation '" + call.operation + "'");
    return false;
  }
  try {
    op->call(component, args);
  } catch (const std::exception& e) {
    logError(what + ": " + e.what());
    return false;
  }
  return true;
}

Graphic* Button::graphic() const {
  if (Object* o = targetGraphic.get()) return o->getComponent<Graphic>();
  return getComponent<Graphic>();
}

void Button::Click() {
  if (!interactable) return;
  // A call may load a scene or destroy this button: work on a copy.
  const std::vector<ButtonCall> calls = onClick;
  Object& self = object();
  for (const ButtonCall& call : calls) callOperation(self, call);
}

void Button::onFrame() {
  Graphic* g = graphic();
  if (!g) return;
  // The order is the priority: disabled beats pressed, and pressed beats hovered or focused.
  if (!interactable) {
    g->tint = disabledColor;
  } else if (isPressed()) {
    g->tint = pressedColor;
  } else if (hovers_ > 0 || focused) {
    g->tint = highlightedColor;
  } else {
    g->tint = normalColor;
  }
}

void Button::onDisable() {
  // Forgets the pointers, so the button does not come back pressed or highlighted by one that has
  // since left.
  pressedBy_ = -1;
  hovers_ = 0;
  if (Graphic* g = graphic()) g->tint = normalColor;
}

bool Button::onPointerDown(const PointerEvent& e) {
  if (!interactable) return false;
  pressedBy_ = e.pointerId;
  // Shows the new tint at once instead of on the next frame.
  onFrame();
  return true;
}

bool Button::onPointerUp(const PointerEvent& e) {
  // Only the pointer that pressed can release: if pointer 0 holds the button, pointer 1 lifting
  // changes nothing.
  if (pressedBy_ == e.pointerId) pressedBy_ = -1;
  onFrame();
  return true;
}

bool Button::onPointerClick(const PointerEvent&) {
  if (!interactable) return false;
  Click();
  return true;
}

bool Button::onPointerEnter(const PointerEvent&) {
  // A count, since several pointers may hover: after two enter and one leaves, the highlight
  // stays.
  ++hovers_;
  return true;
}

bool Button::onPointerExit(const PointerEvent&) {
  // An exit can arrive after onDisable() has zeroed the count, which must not go negative.
  if (hovers_ > 0) --hovers_;
  return true;
}

}  // namespace rs
