#include "autoplay/touch_bot_input.h"

#include "combat/input_manager.h"

namespace rs {

TouchBotInput::TouchBotInput(InputManager& input) : input_(&input) {}

void TouchBotInput::setStick(Vec2 d) {
  InputManager* im = input_.get();
  if (!im) return;
  // The stick has no magnitude: held away from its centre it always says a unit direction.
  const float length = d.length();
  const bool pushed = length > 0;
  // Like a joystick that is let go, the direction returns to zero once, then is left alone.
  if (pushed || stickPushed_) im->dir = pushed ? d / length : Vec2{0, 0};
  stickPushed_ = pushed;
}

void TouchBotInput::tap(INPUTACTION action) {
  if (!input_) return;
  // A button's press raises its action; its release raises NONE, which nothing acts on.
  InputManager::CombatInputEvent(action);
  InputManager::CombatInputEvent(INPUTACTION::NONE);
}

void TouchBotInput::holdDefend(bool held) {
  if (input_) InputManager::setDefendHeld(InputManager::DefendSource::Touch, held);
}

void TouchBotInput::releaseAll() {
  setStick({0, 0});
  holdDefend(false);
}

}  // namespace rs
