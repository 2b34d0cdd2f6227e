// Turns touches (and, where enabled, keys and a joypad) into the two events the player
// fighter listens to: a movement vector every frame and discrete combat actions. Keeps the
// held-defend flag, which the fighter polls.
#pragma once

#include <cstdint>

#include "combat/combat_types.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/input/key_code.h"

namespace rs {

class InputManager : public Component {
 public:
  bool UseKeyboardInput = false;
  bool UseJoypadInput = false;
  bool UseTouchScreenInput = false;
  KeyCode Left = KeyCode::Left;
  KeyCode Right = KeyCode::Right;
  KeyCode Up = KeyCode::Up;
  KeyCode Down = KeyCode::Down;
  KeyCode PunchKey = KeyCode::Z;
  KeyCode MegaPunchKey = KeyCode::A;
  KeyCode KickKey = KeyCode::X;
  KeyCode DefendKey = KeyCode::C;
  KeyCode JumpKey = KeyCode::Space;
  KeyCode JoypadPunch = KeyCode::JoystickButton2;
  KeyCode JoypadKick = KeyCode::JoystickButton3;
  KeyCode JoypadDefend = KeyCode::JoystickButton1;
  KeyCode JoypadJump = KeyCode::JoystickButton0;
  Ref<Component> _UIManager;  // the scene's screen manager, found at start
  Vec2 dir{0, 0};
  bool TouchScreenActive = false;
  // Desktop and browser builds (settings/input.json): start-up leaves keyboard and joypad
  // polling on beside touch, and the three sources then share the movement vector and the
  // held-defend flag instead of overwriting each other every frame.
  bool keepKeyboardAndJoypad = false;

  using InputEventHandler = Event<Vec2>;
  using CombatInputEventHandler = Event<INPUTACTION>;
  static inline InputEventHandler onInputEvent;
  static inline CombatInputEventHandler onCombatInputEvent;
  static inline bool defendKeyDown = false;

  static constexpr const char* kTouchScreenName = "TouchScreenControls";
  static constexpr const char* kJoypadHorizontalAxis = "Joypad Left-Right";
  static constexpr const char* kJoypadVerticalAxis = "Joypad Up-Down";

  void onStart() override;
  void onFrame() override;

  static void InputEvent(Vec2 dir);
  static void CombatInputEvent(INPUTACTION action);
  static void OnDefendButtonPress(bool state) { defendKeyDown = state; }
  // What each source of the held defend writes: with the sources kept apart (phones) the
  // flag is simply the last write; shared, it is held while any source holds it.
  enum class DefendSource : uint8_t { Keyboard = 1, Joypad = 2, Touch = 4 };
  static void setDefendHeld(DefendSource source, bool held);
  static bool isDefendKeyDown() { return defendKeyDown; }
  void EnableDisableTouchScrn(bool state);

 private:
  bool sharingSources() const;
  void pollKeyboard();
  void pollJoypad();
  // Shared sources: a device writes the vector while it is pushed and once more on release.
  void writeSharedDirection(Vec2 value, bool& wasPushed);

  bool keyboardWasPushed_ = false;
  bool joypadWasPushed_ = false;
  static inline bool sourcesShared_ = false;
  static inline uint8_t defendHeldBy_ = 0;
};

}  // namespace rs
