// The one door between the fighting code and a fighter model's animations. It sits on the
// model child of a fighter root: code sets animation parameters and asks for effects and
// pushes through it, and the clips' animation events call back into it by operation name.
#pragma once

#include <string>

#include "combat/combat_types.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace rs {

class AnimationStateMachine;
class Routine;

class UnitAnimator : public Component {
 public:
  DIRECTION currentDirection = DIRECTION::Right;  // also the push direction
  std::string DustEffectLand;                     // effect template names
  std::string DustEffectJump;
  std::string HitEffect;
  std::string DefendEffect;
  Ref<AnimationStateMachine> animator;
  bool isplayer = false;  // the root's tag is exactly "Player"

  // Heights above the model's position at which each effect appears.
  static constexpr float kHitEffectHeight = 1.6f;
  static constexpr float kDefendEffectHeight = 1.3f;
  static constexpr float kDustEffectHeight = 0.13f;
  static constexpr float kSoundHeight = 1.0f;

  void onCreate() override;

  void SetAnimatorTrigger(const std::string& name);
  void SetAnimatorBool(const std::string& name, bool value);
  void SetAnimatorFloat(const std::string& name, float value);
  void SetAnimatorInteger(const std::string& name, int value);
  void SetDirection(DIRECTION dir) { currentDirection = dir; }

  void ShowHitEffect();
  void ShowDefendEffect();
  void ShowDustEffectLand();
  void ShowDustEffectJump();

  // Pushes the fighter along its facing by `force` (units per second), easing out over 1/8 s
  // of physics time. Negative pushes away from the facing.
  void AddForce(float force);
  // Blinks the model ever faster for about 2 s after the delay, then removes the fighter.
  void FlickerRoutine(float delayBeforeStart);

  // Animation events.
  void Check4Hit();
  void Ready();
  void PlaySFX(const std::string& name);
  void CamShake(float intensity);
  void SpawnProjectile(const std::string& name);

  // The fighter root this model belongs to (the parent), or nullptr.
  Object* root() const;

 private:
  Routine push(float force);
  Routine flicker(float delayBeforeStart);
  void spawnEffect(const std::string& templateName, float height);
};

}  // namespace rs
