/*
 * Pulses a label's colour and restarts the current scene on request. Combat actions arrive through
 * an event subscription held while the component is enabled, whereas pointer and Return presses
 * are polled each frame. Both paths meet in one guarded call, which starts a routine that plays
 * the feedback, waits and reloads the scene.
 */
#include "match/game_over_scrn.h"

#include <cmath>

#include "combat/global_audio_player.h"
#include "combat/input_manager.h"
#include "match/button_flicker.h"
#include "match/ui_fader.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"

namespace rs {
namespace {

// 0 → 1 → 0 → ... as `t` grows.
float pingPong(float t) {
  // Folds a growing t into a triangle wave: 0.25 stays 0.25, 1.5 becomes 0.5 and 2.25 becomes 0.25
  // again.
  const float m = std::fmod(t, 2.0f);
  return m <= 1 ? m : 2 - m;
}

bool primaryPointerPressed() {
  for (const PointerChange& change : Input::pointerChanges())
    if (change.phase == PointerPhase::Down) return true;  // the mouse's button or a finger
  return false;
}

}  // namespace

void GameOverScrn::onEnable() {
  InputManager::onCombatInputEvent.subscribe(this, &GameOverScrn::OnCombatInput);
}

void GameOverScrn::onDisable() {
  InputManager::onCombatInputEvent.unsubscribe(this, &GameOverScrn::OnCombatInput);
}

void GameOverScrn::OnCombatInput(INPUTACTION action) {
  if (action == INPUTACTION::PUNCH || action == INPUTACTION::KICK) Restart();
}

void GameOverScrn::onFrame() {
  // At speed 1 the colour runs through the gradient and back in 2 s of game time; at speed 2 it
  // takes 1 s.
  if (Text* label = text.get(); label && label->isActiveAndEnabled())
    label->color = ColorTransition.evaluate(pingPong(static_cast<float>(world().time()) * speed));
  if (primaryPointerPressed() || Input::wentDown(KeyCode::Return)) Restart();
}

void GameOverScrn::Restart() {
  // Further presses during the wait would otherwise replay the sound and start the flicker and
  // fade again.
  if (restartInProgress) return;
  restartInProgress = true;
  startRoutine("restart", restart());
}

// Every wait is on game time: the restart completes only while time runs.
Routine GameOverScrn::restart() {
  GlobalAudioPlayer::PlaySFX("ButtonStart");
  if (auto* flicker = object().getComponentInChildren<ButtonFlicker>())
    flicker->StartButtonFlicker();
  if (UIFader* f = fader.get()) f->Fade(UIFader::FADE::FadeOut, 0.5f, 0.5f);
  // Gives the feedback time to be seen before the scene goes; it matches the flicker's default
  // duration of 1 s. The flicker and the fader are both optional, and the wait runs without them.
  co_await Seconds{1.0};
  // Cleared before the load, so the routine does not touch this component after asking for its
  // scene to be replaced.
  restartInProgress = false;
  world().loadScene(world().sceneName());
}

namespace {

void registerGameOverScrn() {
  registerComponent<GameOverScrn>("GameOverScrn")
      .field("text", &GameOverScrn::text)
      .field("ColorTransition", &GameOverScrn::ColorTransition)
      .field("speed", &GameOverScrn::speed)
      .field("fader", &GameOverScrn::fader)
      .field("restartInProgress", &GameOverScrn::restartInProgress)
      .op("Restart", &GameOverScrn::Restart);
}

}  // namespace

RS_REGISTER_TYPES(registerGameOverScrn);

}  // namespace rs
