/*
 * Chooses between the keyboard and touch implementations by reading the manager's UseKeyboardInput
 * at the moment of the call, so an object already built keeps its kind if that flag changes later.
 */
#include "autoplay/bot_input.h"

#include "autoplay/keyboard_bot_input.h"
#include "autoplay/touch_bot_input.h"
#include "combat/input_manager.h"

namespace rs {

BotInput::Kind botInputKindFor(const InputManager& input) {
  return input.UseKeyboardInput ? BotInput::Kind::Keyboard : BotInput::Kind::Touch;
}

std::unique_ptr<BotInput> makeBotInput(BotInput::Kind kind, InputManager& input) {
  if (kind == BotInput::Kind::Keyboard) return std::make_unique<KeyboardBotInput>(input);
  return std::make_unique<TouchBotInput>(input);
}

}  // namespace rs
