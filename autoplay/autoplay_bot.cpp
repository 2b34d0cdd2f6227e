/*
 * Turns what the bot sees of the ring into stick, guard and button input. Starting settles the
 * level and builds the sight and the brain from one skill; each frame then fetches the controls
 * and passes a fresh view through the sight, the brain and the controls, in that order. While
 * controls or brain are missing, a frame only clears the last intent.
 */
#include "autoplay/autoplay_bot.h"

#include <string>

#include "autoplay/autoplay_options.h"
#include "autoplay/ring_view.h"
#include "combat/input_manager.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

void AutoplayBot::onStart() {
  int chosen = level;
  if (chosen < 0) {
    chosen = requestedBotLevel();
  } else if (chosen > BotSkill::kHighest) {
    logError("AutoplayBot on " + object().name() + ": level " + std::to_string(chosen) +
             " is not 0 to 3; it plays at level 3");
    chosen = BotSkill::kHighest;
  }
  // Written back, so the field shows the level in play instead of -1.
  level = chosen;
  const BotSkill skill = BotSkill::forLevel(chosen);
  sight_.emplace(skill.reactionDelay);
  brain_.emplace(skill);
  // The xor keeps this seed different from the world's, yet the same run seed still gives the same
  // bot.
  random_.setSeed(world().random().seed() ^ 0x9e3779b97f4a7c15ull);
}

BotInput* AutoplayBot::controls() {
  if (!inputManager_) {
    inputManager_ = world().findComponent<InputManager>();
    // The old controls were built on the earlier manager, so they go with it.
    input_.reset();
  }
  InputManager* im = inputManager_.get();
  if (!im) {
    if (!toldNoControls_)
      logError("AutoplayBot on " + object().name() +
               ": the scene has no InputManager, so the bot has no controls to play with");
    toldNoControls_ = true;
    return nullptr;
  }
  // Which devices the manager listens to is settled when it starts.
  if (!im->started()) return nullptr;
  const BotInput::Kind kind = botInputKindFor(*im);
  if (!input_ || input_->kind() != kind) {
    // Let go before the swap, or a key held through the old controls would have nobody left to
    // release it.
    if (input_) input_->releaseAll();
    input_ = makeBotInput(kind, *im);
  }
  return input_.get();
}

void AutoplayBot::onFrame() {
  // Cleared first, so a frame that returns early reports no action.
  lastIntent_ = {};
  BotInput* input = controls();
  if (!input || !brain_) return;
  // Time stands still while a menu or the revive offer is up: hands off the fight controls.
  if (world().timeScale() == 0) {
    input->setStick({0, 0});
    input->holdDefend(false);
    offerTapper_.update(world());
    return;
  }
  offerTapper_.reset();
  RingView view = lookAtRing(object());
  // The brain decides on the opponents the sight hands back, not on the ones just looked up.
  view.opponents = sight_->see(view.time, std::move(view.opponents));
  lastIntent_ = brain_->decide(view, random_);
  input->setStick(lastIntent_.stick);
  input->holdDefend(lastIntent_.defend);
  if (lastIntent_.tap != INPUTACTION::NONE) input->tap(lastIntent_.tap);
}

void AutoplayBot::onDisable() {
  if (input_) input_->releaseAll();
}

std::optional<BotInput::Kind> AutoplayBot::inputKind() const {
  if (!input_) return std::nullopt;
  return input_->kind();
}

namespace {

void registerAutoplayBot() {
  registerComponent<AutoplayBot>("AutoplayBot").field<&AutoplayBot::level>();
}

}  // namespace

RS_REGISTER_TYPES(registerAutoplayBot);

}  // namespace rs
