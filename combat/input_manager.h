// Turns touches (and, where enabled, keys and a joypad) into the two events the player
// fighter listens to: a movement vector every frame and discrete combat actions. Keeps the
// held-defend flag, which the fighter polls.
#pragma once

#include "combat/combat_types.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/input/key_code.h"

namespace rs {

class UIManager;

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
  Ref<UIManager> _UIManager;
  Vec2 dir{0, 0};
  bool TouchScreenActive = false;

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
  static bool isDefendKeyDown() { return defendKeyDown; }
  void EnableDisableTouchScrn(bool state);

 private:
  void pollKeyboard();
  void pollJoypad();
};

}  // namespace rs
