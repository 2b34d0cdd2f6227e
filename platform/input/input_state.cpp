/*
 * Keeps a live view of the input, changed as reports arrive, and a frame view that beginFrame()
 * copies from it for the readers. Key edges collect in flags between frames, so a tap that starts
 * and ends between two frames is still seen. Larger operations such as releaseSource() and
 * focusLost() work through the basic setters, so the recorder and the pointer listener hear of
 * each resulting change.
 */
#include "platform/input/input_state.h"

#include "platform/input/input_event.h"

#include <algorithm>
#include <cmath>

namespace rs {

// A source is also a bit position in KeyLive::holders, whose test() and set() throw when out of
// range.
bool InputState::validSource(InputSourceId source) {
  return source >= 0 && source < kMaxInputSources;
}

void InputState::setKey(KeyCode key, bool down, InputSourceId source) {
  if (key == KeyCode::None || size_t(key) >= kKeyCodeCount || !validSource(source)) return;
  KeyLive& k = keys_[size_t(key)];
  bool wasHeld = k.holders.any();
  // Must run before the bit is set, as it compares with the old one: a repeated press from the
  // same source is not recorded.
  if (recorder_ && k.holders.test(size_t(source)) != down) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = key;
    e.down = down;
    e.source = source;
    recorder_(e);
  }
  k.holders.set(size_t(source), down);
  bool isHeld = k.holders.any();
  // Edges follow the key as a whole, not one source. If the keyboard and a pad both hold it, the
  // first release changes nothing and the second sets releasedSinceFrame.
  if (!wasHeld && isHeld) k.pressedSinceFrame = true;
  if (wasHeld && !isHeld) k.releasedSinceFrame = true;
}

void InputState::setAxis(JoypadAxis axis, float value, InputSourceId source) {
  if (!validSource(source)) return;
  // Has to precede the clamp, which would let a NaN through.
  if (!std::isfinite(value)) value = 0;
  auto& sources = axisSources_[size_t(axis)];
  value = std::clamp(value, -1.0f, 1.0f);
  if (recorder_) {
    auto it = sources.find(source);
    if ((it == sources.end() ? 0.0f : it->second) != value) {
      InputEvent e;
      e.kind = InputEvent::Kind::Axis;
      e.axis = axis;
      e.value = value;
      e.source = source;
      recorder_(e);
    }
  }
  // A centred source has no entry, which is why the recorder check above reads a missing one as 0.
  if (value == 0)
    sources.erase(source);
  else
    sources[source] = value;
}

// Sources at -0.5 and 0.8 give 0.8. On a tie the lower source id wins, since the map is ordered
// and the comparison strict.
float InputState::liveAxis(JoypadAxis axis) const {
  float strongest = 0;
  for (auto& [source, value] : axisSources_[size_t(axis)])
    if (std::abs(value) > std::abs(strongest)) strongest = value;
  return strongest;
}

void InputState::addPointerChange(const PointerChange& change) {
  if (recorder_) {
    InputEvent e;
    e.kind = InputEvent::Kind::Pointer;
    e.pointer = change;
    recorder_(e);
  }
  pendingPointerChanges_.push_back(change);
  if (pointerListener_) pointerListener_(change);
}

void InputState::pointerDown(int pointer, PointerPlace place) {
  // Ends the old press at its last known place, so each Down is matched by an Up before the next
  // Down.
  if (auto held = pressedLive_.find(pointer); held != pressedLive_.end())
    pointerUp(pointer, held->second);  // a press we never saw end
  pressedLive_[pointer] = place;
  addPointerChange({pointer, PointerPhase::Down, place, true});
}

void InputState::pointerMove(int pointer, PointerPlace place) {
  if (auto held = pressedLive_.find(pointer); held != pressedLive_.end()) {
    held->second = place;
    addPointerChange({pointer, PointerPhase::Move, place, true});
  } else if (pointer == kMousePointer) {
    mouseHover_ = place;
    addPointerChange({pointer, PointerPhase::Move, place, false});
  }
}

// The place is taken by value because callers pass the very map entry that erase() destroys. An Up
// for a pointer that is not pressed is dropped.
void InputState::pointerUp(int pointer, PointerPlace place) {
  if (!pressedLive_.erase(pointer)) return;
  if (pointer == kMousePointer) mouseHover_ = place;
  addPointerChange({pointer, PointerPhase::Up, place, false});
}

// A pressed mouse yields Up, then Leave, because pointerUp() sets mouseHover_. A finger yields
// only the Up. Clearing the hover makes a second leave silent.
void InputState::pointerLeave(int pointer) {
  if (auto held = pressedLive_.find(pointer); held != pressedLive_.end())
    pointerUp(pointer, held->second);
  if (pointer != kMousePointer || !mouseHover_) return;
  addPointerChange({pointer, PointerPhase::Leave, *mouseHover_, false});
  mouseHover_.reset();
}

void InputState::releaseSource(InputSourceId source) {
  if (!validSource(source)) return;
  for (size_t i = 1; i < kKeyCodeCount; ++i) setKey(KeyCode(i), false, source);
  setAxis(JoypadAxis::LeftRight, 0, source);
  setAxis(JoypadAxis::UpDown, 0, source);
}

void InputState::releaseDevices() {
  for (InputSourceId source = 0; source < kMaxInputSources; ++source)
    if (source != kDriverSource && source != kAutoplaySource) releaseSource(source);
  // Works on a copy, as pointerUp() erases from pressedLive_ and would invalidate the iteration.
  std::vector<std::pair<int, PointerPlace>> down(pressedLive_.begin(), pressedLive_.end());
  for (auto& [pointer, place] : down) pointerUp(pointer, place);
  pointerLeave(kMousePointer);
}

// Goes through the public setters, so pressedLive_ and mouseHover_ are rebuilt too. Changes
// implied by another are not doubled: after a recorded Up, the recorded Leave finds nothing
// pressed and adds only itself.
void InputState::replay(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::Key:
      return setKey(e.key, e.down, e.source);
    case InputEvent::Kind::Axis:
      return setAxis(e.axis, e.value, e.source);
    case InputEvent::Kind::Pointer:
      break;
  }
  const PointerChange& p = e.pointer;
  switch (p.phase) {
    case PointerPhase::Down:
      return pointerDown(p.pointer, p.place);
    case PointerPhase::Move:
      return pointerMove(p.pointer, p.place);
    case PointerPhase::Up:
      return pointerUp(p.pointer, p.place);
    case PointerPhase::Leave:
      return pointerLeave(p.pointer);
  }
}

void InputState::focusLost() {
  releaseDevices();
  focusLostSinceFrame_ = true;
}

// After a quick tap between frames, held is false while down and up are both true. Clearing the
// flags here limits each edge to one frame.
void InputState::beginFrame() {
  frameFocusLost_ = focusLostSinceFrame_;
  focusLostSinceFrame_ = false;
  for (size_t i = 0; i < kKeyCodeCount; ++i) {
    KeyLive& k = keys_[i];
    frameHeld_[i] = k.holders.any();
    frameDown_[i] = k.pressedSinceFrame;
    frameUp_[i] = k.releasedSinceFrame;
    k.pressedSinceFrame = k.releasedSinceFrame = false;
  }
  frameAxes_ = {liveAxis(JoypadAxis::LeftRight), liveAxis(JoypadAxis::UpDown)};
  framePressed_ = pressedLive_;
  // The swap hands over the gathered changes and the clear drops the previous frame's, so a
  // reference from pointerChanges() shows new contents after this.
  framePointerChanges_.swap(pendingPointerChanges_);
  pendingPointerChanges_.clear();
}

// An empty result means an unknown name, which a plain 0 could not tell from a centred axis.
std::optional<float> InputState::axis(std::string_view name) const {
  if (name == kAxisLeftRight) return axis(JoypadAxis::LeftRight);
  if (name == kAxisUpDown) return axis(JoypadAxis::UpDown);
  return std::nullopt;
}

std::optional<Vec2> InputState::pointerPosition(int pointer) const {
  auto found = framePressed_.find(pointer);
  if (found == framePressed_.end()) return std::nullopt;
  return found->second.screen;
}

std::vector<int> InputState::pointersDown() const {
  std::vector<int> ids;
  for (auto& [pointer, place] : framePressed_) ids.push_back(pointer);
  return ids;
}

}  // namespace rs
