/*
 * Connects a component to the physics system: enabling adds it, disabling removes it, and in
 * between the system reads its settings and answers for its bounds.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"

namespace rs {

namespace {
// Shared by all colliders and never reused, so serials rise in construction order.
std::uint64_t nextSerial = 1;
}  // namespace

Collider::Collider() : serial_(nextSerial++) {}

ColliderSettings Collider::settings() const {
  const Vec3 scale = transform().lossyScale();
  ColliderSettings s;
  // Mirrored objects have negative scale; a scale of (-2, 1, 1) reaches shape() as (2, 1, 1).
  s.shape = shape(Vec3{std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  s.isTrigger = isTrigger;
  s.layer = object().layer();
  return s;
}

Collider::SettingsInputs Collider::settingsInputs() const {
  return {isTrigger, centre, object().layer(), shapeFields()};
}

Bounds Collider::bounds() const {
  // Out of the simulation (disabled) it has no extent, only its place.
  if (!system_) return {transform().transformPoint(centre), {}};
  return system_->bounds(*this);
}

RigidBody* Collider::attachedRigidBody() const {
  return body_;
}

void Collider::onEnable() {
  PhysicsSystem::of(world()).add(*this);
}

void Collider::onDisable() {
  if (system_) system_->remove(*this);
}

}  // namespace rs
