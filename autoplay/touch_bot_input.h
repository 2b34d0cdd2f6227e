// The bot's thumbs on the touch controls: it writes the stick direction into the input manager
// as the on-screen joystick does, raises the buttons' combat actions as the on-screen buttons
// do, and holds the defend flag as the defend button does every frame.
#pragma once

#include "autoplay/bot_input.h"
#include "platform/core/handle.h"

namespace rs {

class TouchBotInput final : public BotInput {
 public:
  explicit TouchBotInput(InputManager& input);

  Kind kind() const override { return Kind::Touch; }
  void setStick(Vec2 direction) override;
  void tap(INPUTACTION action) override;
  void holdDefend(bool held) override;
  void releaseAll() override;

 private:
  Ref<InputManager> input_;
  bool stickPushed_ = false;
};

}  // namespace rs
