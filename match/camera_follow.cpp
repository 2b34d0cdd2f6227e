/*
 * Moves the camera towards a target each frame: damp each axis, bound x, add the fixed offset,
 * then set the rotation. The start hook finds a target if none was authored and places the camera
 * without damping, so the first view does not glide in. The wave-area hook feeds in the collider
 * that can replace the lower x bound.
 */
#include "match/camera_follow.h"

#include <algorithm>

#include "combat/match_hooks.h"
#include "match/hook_answers.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/physics/shape_colliders.h"

namespace rs {
namespace {

// Covers a share of the remaining gap: rate 3 at 1/60 s closes 5% of it. The cap at 1 makes a long
// frame land on the target instead of overshooting, as 0.5 s would otherwise give a share of 1.5.
float damped(float from, float to, float rate, float dt) {
  return from + (to - from) * std::min(1.0f, rate * dt);
}

}  // namespace

void CameraFollow::SetPlayerAsTarget() {
  // A failed search keeps the previous target.
  if (Object* player = world().findWithTag("Player")) target = player;
}

void CameraFollow::onDisable() {
  withdrawAndHandOver(*this);
}

void CameraFollow::answerHooks() {
  MatchHooks::waveArea.answer(this, [this](BoxCollider* area) {
    if (CameraFollow* camera = world().findComponent<CameraFollow>())
      camera->CurrentAreaCollider = area;
  });
}

void CameraFollow::withdrawHooks() {
  MatchHooks::waveArea.withdraw(this);
}

void CameraFollow::onStart() {
  if (!target) SetPlayerAsTarget();
  Object* followed = target.get();
  if (!followed) return;
  const Vec3 p = followed->transform().position();
  transform().setPosition({p.x, p.y - heightOffset, p.z + distanceToTarget});
}

Vec3 CameraFollow::followPosition(Vec3 c, Vec3 p, float dt) {
  const float x = damped(c.x, p.x, DampX, dt);
  const float y = damped(c.y, p.y - heightOffset, DampY, dt);
  const float z = FollowZAxis ? damped(c.z, p.z + distanceToTarget, DampZ, dt) : distanceToTarget;

  float lowerBound = MaxRight;
  if (BoxCollider* area = CurrentAreaCollider.get()) {
    if (UseWaveAreaCollider) lowerBound = area->transform().position().x + AreaColliderViewOffset;
  } else {
    // The cleared flag outlasts this frame, so an area assigned later moves the bound only once
    // the flag is set again.
    UseWaveAreaCollider = false;
  }
  float bounded = x;
  // The lower bound is tested first, and crossed bounds still give a result: with lower 4 and
  // MinLeft 3, x = 3.5 becomes 4 and x = 5 becomes 3.
  if (bounded < lowerBound)
    bounded = lowerBound;
  else if (bounded > MinLeft)
    bounded = MinLeft;
  // Added after the bounds, so the offset can carry x past them.
  return Vec3{bounded, y, z} + AdditionalOffset;
}

Quat CameraFollow::viewRotation() const {
  // These are raw quaternion components, not degrees. A half turn about an axis leaning by
  // atan(10/180) tilts the view by twice that, about 6.4 degrees for the default viewAngle.
  return Quat{0, 180, viewAngle, 0}.normalized();
}

void CameraFollow::onFrame() {
  Object* followed = target.get();
  if (!followed) return;
  transform().setPosition(followPosition(transform().position(), followed->transform().position(),
                                         world().deltaTime()));
  transform().setRotation(viewRotation());
}

namespace {

void registerCameraFollow() {
  registerComponent<CameraFollow>("CameraFollow")
      .field<&CameraFollow::target>()
      .field<&CameraFollow::distanceToTarget>()
      .field<&CameraFollow::heightOffset>()
      .field<&CameraFollow::viewAngle>()
      .field<&CameraFollow::AdditionalOffset>()
      .field<&CameraFollow::FollowZAxis>()
      .field<&CameraFollow::DampX>()
      .field<&CameraFollow::DampY>()
      .field<&CameraFollow::DampZ>()
      .field<&CameraFollow::MinLeft>()
      .field<&CameraFollow::MaxRight>()
      .field<&CameraFollow::UseWaveAreaCollider>()
      .field<&CameraFollow::CurrentAreaCollider>()
      .field<&CameraFollow::AreaColliderViewOffset>()
      .op("SetPlayerAsTarget", &CameraFollow::SetPlayerAsTarget);
}

}  // namespace

RS_REGISTER_TYPES(registerCameraFollow);

}  // namespace rs
