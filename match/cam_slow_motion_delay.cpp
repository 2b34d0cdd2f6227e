/*
 * Changes the world's time scale from a named routine and restores it after a wait on the real
 * clock. An enabled component answers the slow-motion hook, while the handler forwards the request
 * to the component on the main camera. The time scale belongs to the whole world, so a new request
 * replaces the running countdown instead of overlapping it.
 */
#include "match/cam_slow_motion_delay.h"

#include "combat/game_settings.h"
#include "combat/match_hooks.h"
#include "match/hook_answers.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace rs {
namespace {

constexpr const char* kRoutineName = "SlowMotion";

}  // namespace

CamSlowMotionDelay* CamSlowMotionDelay::onMainCamera() {
  Camera* camera = Camera::main();
  return camera ? camera->getComponent<CamSlowMotionDelay>() : nullptr;
}

void CamSlowMotionDelay::onDisable() {
  withdrawAndHandOver(*this);
}

void CamSlowMotionDelay::answerHooks() {
  HitFeedback::slowMotion.answer(this, [](float duration) {
    CamSlowMotionDelay* slow = onMainCamera();
    if (slow) slow->StartSlowMotionDelay(duration);
    // False tells the caller that no slow motion began: there is no main camera, or it lacks this
    // component.
    return slow != nullptr;
  });
}

void CamSlowMotionDelay::withdrawHooks() {
  HitFeedback::slowMotion.withdraw(this);
}

void CamSlowMotionDelay::StartSlowMotionDelay(float duration) {
  // Without the stop, a 1 s slow motion requested again after 0.8 s would be ended by the first
  // routine 0.2 s later.
  stopRoutine(kRoutineName);
  startRoutine(kRoutineName, slowMotion(duration));
}

Routine CamSlowMotionDelay::slowMotion(float duration) {
  world().setTimeScale(slowMotionTimeScale);
  // Real time, so the slow motion ends on schedule however slow the game clock runs.
  const double start = world().clock().realTime;
  while (world().clock().realTime - start < duration) co_await NextFrame{};
  // Loaded at the end of the wait; normal speed, 1.0, stands in when no settings load.
  std::optional<GameSettings> settings = GameSettings::load(world());
  world().setTimeScale(settings ? settings->timeScale : 1.0);
}

namespace {

void registerCamSlowMotionDelay() {
  registerComponent<CamSlowMotionDelay>("CamSlowMotionDelay")
      .field<&CamSlowMotionDelay::slowMotionTimeScale>()
      .op("StartSlowMotionDelay", &CamSlowMotionDelay::StartSlowMotionDelay);
}

}  // namespace

RS_REGISTER_TYPES(registerCamSlowMotionDelay);

}  // namespace rs
