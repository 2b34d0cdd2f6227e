/*
 * Plays three curves as the local position of its own object, with one routine for each shake. An
 * enabled component answers the shake hook, but the handler looks up the main camera's component
 * at the time of the hit, so the component that answers need not be the one that shakes.
 */
#include "match/cam_shake.h"

#include "combat/match_hooks.h"
#include "match/hook_answers.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace rs {

CamShake* CamShake::onMainCamera() {
  Camera* camera = Camera::main();
  return camera ? camera->getComponent<CamShake>() : nullptr;
}

void CamShake::onDisable() {
  withdrawAndHandOver(*this);
}

void CamShake::answerHooks() {
  HitFeedback::shake.answer(this, [](float intensity) {
    if (CamShake* shake = onMainCamera()) shake->Shake(intensity);
  });
}

void CamShake::withdrawHooks() {
  HitFeedback::shake.withdraw(this);
}

void CamShake::Shake(float intensity) {
  startRoutine(shake(intensity));
}

Routine CamShake::shake(float intensity) {
  Random& random = world().random();
  auto sign = [&random] { return random.range(0, 2) == 0 ? -1.0f : 1.0f; };
  // Drawn once before the loop, so a shake keeps the same mirrored axes throughout. The draws
  // happen even with randomize off.
  const Vec3 flip{sign(), sign(), sign()};
  const float scale = intensity * multiplier;
  // The clock runs at 1/time per second but is compared with `time` itself: with the
  // authored 0.5 a shake lasts 0.25 s and samples the curves over [0, 0.5).
  float t = 0;
  while (t < time) {
    Vec3 offset{camShakeX.evaluate(t) * scale, camShakeY.evaluate(t) * scale,
                camShakeZ.evaluate(t) * scale};
    if (randomize) offset = {offset.x * flip.x, offset.y * flip.y, offset.z * flip.z};
    transform().setLocalPosition(offset);
    // A time of zero or less never enters the loop, so this division cannot meet a zero.
    t += world().deltaTime() / time;
    co_await NextFrame{};
  }
  // The rest position is the parent's origin, not wherever the object stood before the shake.
  transform().setLocalPosition(Vec3{0, 0, 0});
}

namespace {

void registerCamShake() {
  registerComponent<CamShake>("CamShake")
      .field<&CamShake::camShakeY>()
      .field<&CamShake::camShakeX>()
      .field<&CamShake::camShakeZ>()
      .field<&CamShake::multiplier>()
      .field<&CamShake::randomize>()
      .field<&CamShake::time>()
      .op("Shake", &CamShake::Shake);
}

}  // namespace

RS_REGISTER_TYPES(registerCamShake);

}  // namespace rs
