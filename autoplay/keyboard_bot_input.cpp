#include "autoplay/keyboard_bot_input.h"

#include "combat/input_manager.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"

namespace rs {

KeyboardBotInput::KeyboardBotInput(InputManager& input) : input_(&input) {}

void KeyboardBotInput::setKey(KeyCode key, bool down) {
  if (World* w = World::current()) InputSystem::of(*w).state().setKey(key, down, kAutoplaySource);
}

void KeyboardBotInput::setStick(Vec2 d) {
  InputManager* im = input_.get();
  if (!im) return;
  setKey(im->Left, d.x < -kKeyThreshold);
  setKey(im->Right, d.x > kKeyThreshold);
  setKey(im->Up, d.y > kKeyThreshold);
  setKey(im->Down, d.y < -kKeyThreshold);
}

void KeyboardBotInput::tap(INPUTACTION action) {
  InputManager* im = input_.get();
  if (!im) return;
  KeyCode key = KeyCode::None;
  switch (action) {
    case INPUTACTION::PUNCH:
      key = im->PunchKey;
      break;
    case INPUTACTION::MEGAPunch:
      key = im->MegaPunchKey;
      break;
    case INPUTACTION::KICK:
      key = im->KickKey;
      break;
    case INPUTACTION::JUMP:
      key = im->JumpKey;
      break;
    default:
      return;  // no key raises the other actions
  }
  // Down and up before the next frame still counts as one press in that frame.
  setKey(key, true);
  setKey(key, false);
}

void KeyboardBotInput::holdDefend(bool held) {
  if (InputManager* im = input_.get()) setKey(im->DefendKey, held);
}

void KeyboardBotInput::releaseAll() {
  // Also called while the world is being torn down: never make an input system here.
  if (World* w = World::current())
    if (auto* input = w->system<InputSystem>()) input->state().releaseSource(kAutoplaySource);
}

}  // namespace rs
