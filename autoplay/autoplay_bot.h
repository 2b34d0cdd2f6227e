// The player-side bot of --autoplay. It sits on the player's fighter and, every frame, looks at
// the ring and plays through the scene's InputManager exactly as a person would: on its keyboard
// when the manager polls one (desktop and headless builds), else on its touch stick and buttons.
// It never calls the fighting code itself. When the revive offer stops the fight it taps the
// offer's button on the screen. How well it plays is its level, 0..3.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "autoplay/bot_brain.h"
#include "autoplay/bot_input.h"
#include "autoplay/bot_sight.h"
#include "autoplay/revive_offer_tapper.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/random.h"

namespace rs {

class InputManager;

class AutoplayBot : public Component {
 public:
  int32_t level = -1;  // 0..3; below 0 takes the launch options' "botLevel" (default 3)

  void onStart() override;
  void onFrame() override;
  void onDisable() override;

  // What the bot did this frame, and through which controls (nothing before it has any).
  const BotIntent& lastIntent() const { return lastIntent_; }
  std::optional<BotInput::Kind> inputKind() const;

 private:
  // The controls of the scene's input manager once it is up; nullptr while there are none.
  BotInput* controls();

  std::optional<BotSight> sight_;
  std::optional<BotBrain> brain_;
  // The bot's own draws, seeded from the run's seed: a replay plays the recorded presses
  // without the bot, and the game's random source must then see the same draws.
  Random random_;
  Ref<InputManager> inputManager_;
  std::unique_ptr<BotInput> input_;
  ReviveOfferTapper offerTapper_;
  BotIntent lastIntent_;
  bool toldNoControls_ = false;
};

}  // namespace rs
