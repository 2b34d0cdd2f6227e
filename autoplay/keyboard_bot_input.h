// The bot at the keyboard: it holds and taps the keys the input manager is bound to, through
// the platform input state, so the manager's keyboard polling reads them like any key.
#pragma once

#include "autoplay/bot_input.h"
#include "platform/core/handle.h"
#include "platform/input/input_state.h"

namespace rs {

// Presses go in as the input state's autoplay source, so they neither release nor are released
// by a real keyboard, a pad or the automation driver, and survive focus loss.
class KeyboardBotInput final : public BotInput {
 public:
  explicit KeyboardBotInput(InputManager& input);

  Kind kind() const override { return Kind::Keyboard; }
  void setStick(Vec2 direction) override;
  void tap(INPUTACTION action) override;
  void holdDefend(bool held) override;
  void releaseAll() override;

  // A stick component beyond this (sin 22.5°) holds its arrow key: eight directions, as keys allow.
  static constexpr float kKeyThreshold = 0.383f;

 private:
  void setKey(KeyCode key, bool down);

  Ref<InputManager> input_;
};

}  // namespace rs
