// Slows the game clock for a stretch of real time (special hits, the end of a level), then
// returns it to the settings' time scale.
#pragma once

#include "platform/core/component.h"

namespace rs {

class Routine;

class CamSlowMotionDelay : public Component {
 public:
  float slowMotionTimeScale = 0.2f;

  // Answers HitFeedback::slowMotion for the main camera's CamSlowMotionDelay.
  void onEnable() override { answerHooks(); }
  void onDisable() override;
  void answerHooks();
  void withdrawHooks();

  // Restarts the countdown when called during a slow motion.
  void StartSlowMotionDelay(float duration);

  // The main camera's CamSlowMotionDelay, or nullptr.
  static CamSlowMotionDelay* onMainCamera();

 private:
  Routine slowMotion(float duration);
};

}  // namespace rs
