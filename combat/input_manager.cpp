/*
 * Polls the enabled devices each frame and raises static movement and combat events. Devices write
 * into one direction vector, and the touch step at the end of the frame sends it out normalized.
 * When sources are shared, a device leaves the vector alone while idle, and held defend is tracked
 * per source. Otherwise the last write wins for both, so polling order matters.
 */
#include "combat/input_manager.h"

#include "combat/input_platform_settings.h"
#include "combat/match_hooks.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace rs {
namespace {

// Dividing by the length of a centred stick would give NaN, so the zero vector is returned as it
// is.
Vec2 normalizedOrZero(Vec2 v) {
  const float len = v.length();
  return len > 0 ? Vec2{v.x / len, v.y / len} : Vec2{0, 0};
}

}  // namespace

void InputManager::onStart() {
  _UIManager = MatchHooks::screenManager.callOr(nullptr);
  // A phone match is played by touch only, whatever the scene configured.
  UseTouchScreenInput = true;
  // These assignments replace whatever the scene set; only the platform settings read below can
  // turn the two devices back on.
  UseKeyboardInput = false;
  UseJoypadInput = false;
  keepKeyboardAndJoypad = InputPlatformSettings::load(world()).keepKeyboardAndJoypad;
  if (keepKeyboardAndJoypad) {
    UseKeyboardInput = true;
    UseJoypadInput = true;
  }
}

void InputManager::onFrame() {
  // Copied to a static because setDefendHeld is static and cannot ask an instance. It must be
  // refreshed before polling, which branches on it.
  sourcesShared_ = sharingSources();
  if (UseKeyboardInput) pollKeyboard();
  if (UseJoypadInput) pollJoypad();
  EnableDisableTouchScrn(UseTouchScreenInput);
}

void InputManager::InputEvent(Vec2 d) {
  onInputEvent.raise(d);
}

void InputManager::CombatInputEvent(INPUTACTION action) {
  onCombatInputEvent.raise(action);
}

// Each source owns one bit. With keyboard (1) and touch (4) held the mask is 5; releasing the
// keyboard leaves 4, so defend stays held until touch lets go too.
void InputManager::setDefendHeld(DefendSource source, bool held) {
  if (!sourcesShared_) {
    // With separate sources there is no memory of who holds defend: each call overwrites the flag,
    // and the joypad, polled after the keyboard, has the last word of the two.
    defendKeyDown = held;
    return;
  }
  const auto bit = static_cast<uint8_t>(source);
  defendHeldBy_ = held ? (defendHeldBy_ | bit) : (defendHeldBy_ & ~bit);
  defendKeyDown = defendHeldBy_ != 0;
}

void InputManager::EnableDisableTouchScrn(bool state) {
  // Sent before the screen manager check, so movement works in a scene without one. Where a poll
  // has already raised its own event this frame, this is a second one.
  InputEvent(normalizedOrZero(dir));
  if (!_UIManager) return;
  // TouchScreenActive remembers what was last requested, so the menu hooks are called only on a
  // change and not every frame.
  if (state && !TouchScreenActive) {
    MatchHooks::showMenu.call(kTouchScreenName, false);
    TouchScreenActive = true;
  } else if (!state && TouchScreenActive) {
    TouchScreenActive = false;
    MatchHooks::closeMenu.call(kTouchScreenName);
  }
}

bool InputManager::sharingSources() const {
  return keepKeyboardAndJoypad;
}

// An idle keyboard reports (0, 0) every frame and would wipe out a touch direction. It therefore
// writes while pushed and once more on release, when wasPushed is still true, to stop the
// movement.
void InputManager::writeSharedDirection(Vec2 value, bool& wasPushed) {
  const bool pushed = value.x != 0 || value.y != 0;
  if (pushed || wasPushed) dir = value;
  wasPushed = pushed;
}

void InputManager::pollKeyboard() {
  float x = 0, y = 0;
  // Later tests win: with both horizontal keys held x is 1, and with both vertical keys held y is
  // -1.
  if (Input::held(Left)) x = -1;
  if (Input::held(Right)) x = 1;
  if (Input::held(Up)) y = 1;
  if (Input::held(Down)) y = -1;
  if (sourcesShared_) {
    writeSharedDirection({x, y}, keyboardWasPushed_);
  } else {
    dir = {x, y};
    // This event carries the raw vector, so two keys give (1, 1); the one from
    // EnableDisableTouchScrn has length 1.
    InputEvent(dir);
  }
  if (Input::wentDown(PunchKey)) CombatInputEvent(INPUTACTION::PUNCH);
  if (Input::wentDown(MegaPunchKey)) CombatInputEvent(INPUTACTION::MEGAPunch);
  if (Input::wentDown(KickKey)) CombatInputEvent(INPUTACTION::KICK);
  if (Input::wentDown(JumpKey)) CombatInputEvent(INPUTACTION::JUMP);
  setDefendHeld(DefendSource::Keyboard, Input::held(DefendKey));
}

void InputManager::pollJoypad() {
  const Vec2 axes{Input::axis(kJoypadHorizontalAxis), Input::axis(kJoypadVerticalAxis)};
  if (sourcesShared_) {
    writeSharedDirection(axes, joypadWasPushed_);
  } else {
    dir = axes;
    InputEvent(normalizedOrZero(dir));
  }
  if (Input::wentDown(JoypadPunch)) CombatInputEvent(INPUTACTION::PUNCH);
  if (Input::wentDown(JoypadKick)) CombatInputEvent(INPUTACTION::KICK);
  // Jump is raised on every frame the button is held, whereas punch and kick are raised only on
  // the press.
  if (Input::held(JoypadJump)) CombatInputEvent(INPUTACTION::JUMP);
  setDefendHeld(DefendSource::Joypad, Input::held(JoypadDefend));
}

namespace {

void registerInputManager() {
  registerComponent<InputManager>("InputManager")
      .field<&InputManager::UseKeyboardInput>()
      .field<&InputManager::UseJoypadInput>()
      .field<&InputManager::UseTouchScreenInput>()
      .field<&InputManager::Left>()
      .field<&InputManager::Right>()
      .field<&InputManager::Up>()
      .field<&InputManager::Down>()
      .field<&InputManager::PunchKey>()
      .field<&InputManager::MegaPunchKey>()
      .field<&InputManager::KickKey>()
      .field<&InputManager::DefendKey>()
      .field<&InputManager::JumpKey>()
      .field<&InputManager::JoypadPunch>()
      .field<&InputManager::JoypadKick>()
      .field<&InputManager::JoypadDefend>()
      .field<&InputManager::JoypadJump>()
      .field<&InputManager::_UIManager>()
      .field<&InputManager::dir>()
      .field<&InputManager::TouchScreenActive>()
      .field<&InputManager::keepKeyboardAndJoypad>()
      .staticField<&InputManager::defendKeyDown>()
      .staticOp("InputEvent", &InputManager::InputEvent)
      .staticOp("CombatInputEvent", &InputManager::CombatInputEvent)
      .staticOp("OnDefendButtonPress", &InputManager::OnDefendButtonPress)
      .staticOp("isDefendKeyDown", &InputManager::isDefendKeyDown)
      .op("EnableDisableTouchScrn", &InputManager::EnableDisableTouchScrn);
}

}  // namespace

RS_REGISTER_TYPES(registerInputManager);

namespace {
// Static events keep their listeners until cleared, and a defend flag left true would read as a
// held button.
void resetInputEvents() {
  InputManager::onInputEvent.clear();
  InputManager::onCombatInputEvent.clear();
  InputManager::defendKeyDown = false;
}
}  // namespace
RS_PROCESS_STATE_RESET(resetInputEvents);

}  // namespace rs
