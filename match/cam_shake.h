// Shakes the main camera by playing three authored curves as its local offset. The camera sits
// below the object the follow law moves, so shaking never fights following.
#pragma once

#include "combat/float_curve.h"
#include "platform/core/component.h"

namespace rs {

class Routine;

class CamShake : public Component {
 public:
  FloatCurve camShakeY;
  FloatCurve camShakeX;
  FloatCurve camShakeZ;
  float multiplier = 1.0f;
  bool randomize = false;  // flip each axis at random per shake
  float time = 0.5f;

  // Answers HitFeedback::shake for the main camera's CamShake.
  void onEnable() override { answerHooks(); }
  void onDisable() override;
  void answerHooks();
  void withdrawHooks();

  // Starts one shake; running shakes go on too (the last write of a frame wins).
  void Shake(float intensity);

  // The main camera's CamShake, or nullptr.
  static CamShake* onMainCamera();

 private:
  Routine shake(float intensity);
};

}  // namespace rs
