// Keeps the fight camera at a fixed depth and height from the active fighter, trailing it with
// per-axis damping, bounded left and right by fixed limits or by the current wave's area.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace rs {

class BoxCollider;

class CameraFollow : public Component {
 public:
  ObjectRef target;            // the followed fighter
  float distanceToTarget = 5;  // depth offset (an absolute z when not following in depth)
  float heightOffset = 5;      // camera y = target y - this
  float viewAngle = 10;        // tilt parameter of the rotation
  Vec3 AdditionalOffset{0, 0, 0};
  bool FollowZAxis = false;
  float DampX = 3;  // per second
  float DampY = 3;
  float DampZ = 3;
  float MinLeft = 0;   // upper bound of x (the screen-left limit)
  float MaxRight = 0;  // lower bound of x (the screen-right limit)
  bool UseWaveAreaCollider = false;
  Ref<BoxCollider> CurrentAreaCollider;
  float AreaColliderViewOffset = 0;

  // Answers MatchHooks::waveArea for the scene's first CameraFollow.
  void onEnable() override { answerHooks(); }
  void onDisable() override;
  void answerHooks();
  void withdrawHooks();
  void onStart() override;
  void onFrame() override;

  void SetPlayerAsTarget();

  // The follow law for one frame: the next position from the current one.
  Vec3 followPosition(Vec3 current, Vec3 targetPosition, float dt);
  // The camera's rotation: a half turn about (0, 180, viewAngle), looking back along -z.
  Quat viewRotation() const;
};

}  // namespace rs
