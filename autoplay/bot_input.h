// The bot's hands: everything a person holding the controls can do, and nothing more. Each
// implementation feeds one of the input manager's own sources, so the fighter hears the bot
// exactly as it hears a player.
#pragma once

#include <memory>

#include "combat/combat_types.h"
#include "platform/core/math.h"

namespace rs {

class InputManager;

class BotInput {
 public:
  enum class Kind { Keyboard, Touch };

  virtual ~BotInput() = default;
  virtual Kind kind() const = 0;
  // Screen axes, as the stick: x towards screen right, y up (into the ring); (0, 0) lets go.
  // Called every frame.
  virtual void setStick(Vec2 direction) = 0;
  // One press and release of the button for `action` (PUNCH, MEGAPunch, KICK or JUMP).
  virtual void tap(INPUTACTION action) = 0;
  // Called every frame.
  virtual void holdDefend(bool held) = 0;
  // Lets go of everything held.
  virtual void releaseAll() = 0;
};

// The way in that `input` listens to right now: its keyboard when it polls one (desktop),
// else its touch controls (phone).
BotInput::Kind botInputKindFor(const InputManager& input);
std::unique_ptr<BotInput> makeBotInput(BotInput::Kind kind, InputManager& input);

}  // namespace rs
