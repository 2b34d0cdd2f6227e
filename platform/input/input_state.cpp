#include "platform/input/input_state.h"

#include <algorithm>
#include <cmath>

namespace rs {

bool InputState::validSource(InputSourceId source) {
  return source >= 0 && source < kMaxInputSources;
}

void InputState::setKey(KeyCode key, bool down, InputSourceId source) {
  if (key == KeyCode::None || size_t(key) >= kKeyCodeCount || !validSource(source)) return;
  KeyLive& k = keys_[size_t(key)];
  bool wasHeld = k.holders.any();
  k.holders.set(size_t(source), down);
  bool isHeld = k.holders.any();
  if (!wasHeld && isHeld) k.pressedSinceFrame = true;
  if (wasHeld && !isHeld) k.releasedSinceFrame = true;
}

void InputState::setAxis(JoypadAxis axis, float value, InputSourceId source) {
  if (!validSource(source)) return;
  if (!std::isfinite(value)) value = 0;
  auto& sources = axisSources_[size_t(axis)];
  value = std::clamp(value, -1.0f, 1.0f);
  if (value == 0)
    sources.erase(source);
  else
    sources[source] = value;
}

float InputState::liveAxis(JoypadAxis axis) const {
  float strongest = 0;
  for (auto& [source, value] : axisSources_[size_t(axis)])
    if (std::abs(value) > std::abs(strongest)) strongest = value;
  return strongest;
}

void InputState::pointerDown(int pointer, Vec2 position) {
  if (pointersLive_.count(pointer)) pointerUp(pointer, pointersLive_[pointer]);
  pointersLive_[pointer] = position;
  pendingPointerEvents_.push_back({pointer, PointerPhase::Down, position});
}

void InputState::pointerMove(int pointer, Vec2 position) {
  auto found = pointersLive_.find(pointer);
  if (found == pointersLive_.end()) return;  // hovering is not a drag
  found->second = position;
  pendingPointerEvents_.push_back({pointer, PointerPhase::Move, position});
}

void InputState::pointerUp(int pointer, Vec2 position) {
  if (!pointersLive_.erase(pointer)) return;
  pendingPointerEvents_.push_back({pointer, PointerPhase::Up, position});
}

void InputState::releaseSource(InputSourceId source) {
  if (!validSource(source)) return;
  for (size_t i = 1; i < kKeyCodeCount; ++i) setKey(KeyCode(i), false, source);
  for (auto& sources : axisSources_) sources.erase(source);
}

void InputState::releaseDevices() {
  for (InputSourceId source = 0; source < kMaxInputSources; ++source)
    if (source != kDriverSource) releaseSource(source);
  std::vector<std::pair<int, Vec2>> down(pointersLive_.begin(), pointersLive_.end());
  for (auto& [pointer, position] : down) pointerUp(pointer, position);
}

void InputState::beginFrame() {
  for (size_t i = 0; i < kKeyCodeCount; ++i) {
    KeyLive& k = keys_[i];
    frameHeld_[i] = k.holders.any();
    frameDown_[i] = k.pressedSinceFrame;
    frameUp_[i] = k.releasedSinceFrame;
    k.pressedSinceFrame = k.releasedSinceFrame = false;
  }
  frameAxes_ = {liveAxis(JoypadAxis::LeftRight), liveAxis(JoypadAxis::UpDown)};
  framePointers_ = pointersLive_;
  framePointerEvents_.swap(pendingPointerEvents_);
  pendingPointerEvents_.clear();
}

std::optional<float> InputState::axis(std::string_view name) const {
  if (name == kAxisLeftRight) return axis(JoypadAxis::LeftRight);
  if (name == kAxisUpDown) return axis(JoypadAxis::UpDown);
  return std::nullopt;
}

std::optional<Vec2> InputState::pointerPosition(int pointer) const {
  auto found = framePointers_.find(pointer);
  if (found == framePointers_.end()) return std::nullopt;
  return found->second;
}

std::vector<int> InputState::pointersDown() const {
  std::vector<int> ids;
  for (auto& [pointer, position] : framePointers_) ids.push_back(pointer);
  return ids;
}

}  // namespace rs
