/*
 * Turns one sample of one pointer into enter, exit, down, drag, up and click calls on the objects
 * concerned. handle finds the topmost hit, updates the hover, then treats a press or drag and last
 * the release. A press climbs from the hit to the first object that takes it, and that object
 * alone gets the later drag, up and click. What a pointer hovers and has pressed is kept in its
 * own state between samples.
 */
#include "platform/ui/pointer_dispatcher.h"

#include <algorithm>

#include "platform/core/object.h"

namespace rs {
namespace {

std::vector<PointerHandler*> handlersOf(Object* o) {
  std::vector<PointerHandler*> out;
  if (!o || !o->activeInHierarchy()) return out;
  for (const auto& c : o->components()) {
    if (!c->enabled()) continue;
    if (auto* h = dynamic_cast<PointerHandler*>(c.get())) out.push_back(h);
  }
  return out;
}

template <class Hook>
bool deliver(Object* o, Hook hook) {
  bool taken = false;
  // The hook stands before the || so that every handler of the object is called, even after one
  // has taken the event.
  for (PointerHandler* h : handlersOf(o)) taken = hook(*h) || taken;
  return taken;
}

// From `start` up through its ancestors to the first object that takes the event.
template <class Hook>
Object* bubble(Object* start, Hook hook) {
  for (Object* o = start; o; o = o->transform().parent()) {
    if (deliver(o, hook)) return o;
  }
  return nullptr;
}

std::vector<Object*> chainOf(Object* o) {
  std::vector<Object*> chain;
  for (; o; o = o->transform().parent()) chain.push_back(o);
  return chain;
}

}  // namespace

Object* PointerDispatcher::hitTest(Vec2 position, const std::vector<HitTarget>& targets) const {
  // An entry whose object has gone or become inactive since the layout is passed over, so what
  // lies beneath it can be hit.
  for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
    Object* o = it->object.get();
    if (o && o->activeInHierarchy() && it->rect.contains(position)) return o;
  }
  return nullptr;
}

Object* PointerDispatcher::hovered(int id) const {
  auto found = pointers_.find(id);
  return found == pointers_.end() ? nullptr : found->second.hovered.get();
}

Object* PointerDispatcher::pressed(int id) const {
  auto found = pointers_.find(id);
  return found == pointers_.end() ? nullptr : found->second.pressed.get();
}

void PointerDispatcher::handle(int id, Vec2 position, bool down, bool gone,
                               const std::vector<HitTarget>& targets) {
  State& s = pointers_[id];
  PointerEvent e;
  e.pointerId = id;
  e.position = position;
  e.delta = position - s.position;
  e.pressPosition = s.pressPosition;
  // Read before the release clears it, so up and click events still name the pressed object.
  e.pressed = s.pressed.get();
  const bool moved = e.delta.x != 0 || e.delta.y != 0;
  s.position = position;
  Object* hit = hitTest(position, targets);

  // Enter and exit along the parts of the ancestor chains that changed.
  auto hoverOver = [&](Object* now) {
    Object* before = s.hovered.get();
    if (before == now) return;
    // Moving from a label to the button that holds it exits only the label, because the button is
    // in both chains.
    const std::vector<Object*> oldChain = chainOf(before), newChain = chainOf(now);
    for (Object* o : oldChain) {
      if (std::find(newChain.begin(), newChain.end(), o) == newChain.end()) {
        deliver(o, [&](PointerHandler& h) { return h.onPointerExit(e); });
      }
    }
    for (Object* o : newChain) {
      if (std::find(oldChain.begin(), oldChain.end(), o) == oldChain.end()) {
        deliver(o, [&](PointerHandler& h) { return h.onPointerEnter(e); });
      }
    }
    s.hovered = now;
  };
  // A pointer that goes away is released where it is before it stops hovering.
  if (!gone) hoverOver(hit);

  // A press needs s.down false and a release needs it true, so one sample never does both.
  const bool press = down && !s.down && !gone;
  const bool release = s.down && (!down || gone);
  if (press) {
    s.down = true;
    s.pressPosition = position;
    e.pressPosition = position;
    s.pressed = bubble(hit, [&](PointerHandler& h) { return h.onPointerDown(e); });
  } else if (s.down && moved) {
    // A release sample at a new position moved first.
    if (Object* p = s.pressed.get())
      deliver(p, [&](PointerHandler& h) { return h.onPointerDrag(e); });
  }
  if (release) {
    s.down = false;
    Object* p = s.pressed.get();
    // Cleared before the hooks run, so pressed(id) no longer returns the object during up and
    // click.
    s.pressed = ObjectRef();
    if (p) {
      deliver(p, [&](PointerHandler& h) { return h.onPointerUp(e); });
      // A click is a release over the object that took the press (or something inside it).
      if (hit && (hit == p || hit->transform().isChildOf(p))) {
        deliver(p, [&](PointerHandler& h) { return h.onPointerClick(e); });
      }
    }
  }
  if (gone) {
    hoverOver(nullptr);
    // s refers into the map, so it must not be used after this.
    pointers_.erase(id);
  }
}

}  // namespace rs
