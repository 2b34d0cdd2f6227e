/*
 * Casts a ray straight down from the followed bone each frame and places, scales and optionally
 * tilts this object from the ground hit. While the ray finds no ground within `rayDist`, only the
 * renderer is switched off, so the component keeps running and can show the shadow again.
 */
#include "opponents/simple_blob_shadow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/core/type_registration.h"
#include "platform/physics/layer_mask_convert.h"
#include "platform/physics/physics.h"
#include "platform/render/renderer.h"

namespace rs {
namespace {

// The shortest rotation that turns world up onto `normal`.
Quat upOnto(Vec3 normal) {
  const Vec3 up = Vec3::up();
  // Rounding can push the dot product just past 1, where acos would return NaN.
  const float d = std::clamp(dot(up, normal.normalized()), -1.0f, 1.0f);
  // Near these two extremes the cross product is almost zero and gives no usable axis, so both are
  // answered directly.
  if (d > 0.9999f) return Quat::identity();
  if (d < -0.9999f) return Quat::angleAxis(180, {1, 0, 0});
  const Vec3 axis = cross(up, normal).normalized();
  // acos returns radians and angleAxis takes degrees.
  return Quat::angleAxis(std::acos(d) * 180.0f / 3.14159265f, axis);
}

}  // namespace

void SimpleBlobShadow::onFrame() {
  Object* bone = FollowBone.get();
  // Without a bone the shadow stays as it was last left.
  if (!bone) return;
  Renderer* shadow = getComponent<Renderer>();
  const Vec3 from = bone->transform().position();
  std::optional<RaycastHit> hit =
      Physics::raycast(from, {0, -1, 0}, rayDist, GroundLayerMask, QueryTriggers::Ignore);
  if (!hit) {
    if (shadow) shadow->setEnabled(false);
    return;
  }
  if (shadow) shadow->setEnabled(true);
  transform().setPosition(hit->point + Vec3{0, Yoffset, 0});
  // Height is taken from the hit point, so `Yoffset` does not count. With the defaults, a bone 1 m
  // up gives 1 + 1 / 2 = 1.5. `DistanceScale` must not be zero.
  const float scale = BlobShadowSize + (from.y - hit->point.y) / DistanceScale;
  transform().setLocalScale({scale, scale, scale});
  if (followTerrainRotation) transform().setRotation(upOnto(hit->normal));
}

namespace {

void registerSimpleBlobShadow() {
  registerComponent<SimpleBlobShadow>("SimpleBlobShadow")
      .field("FollowBone", &SimpleBlobShadow::FollowBone)
      .field("BlobShadowSize", &SimpleBlobShadow::BlobShadowSize)
      .field("DistanceScale", &SimpleBlobShadow::DistanceScale)
      .field("Yoffset", &SimpleBlobShadow::Yoffset)
      .field("GroundLayerMask", &SimpleBlobShadow::GroundLayerMask)
      .field("followTerrainRotation", &SimpleBlobShadow::followTerrainRotation)
      .field("rayDist", &SimpleBlobShadow::rayDist);
}

}  // namespace

RS_REGISTER_TYPES(registerSimpleBlobShadow);

}  // namespace rs
