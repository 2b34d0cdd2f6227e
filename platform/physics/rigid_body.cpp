/*
 * Carries a body component's settings and velocity to the physics system. While system_ is null,
 * velocity lives in the component; after that, reads and writes go to the system.
 */
#include "platform/physics/rigid_body.h"

#include "platform/core/world.h"
#include "platform/physics/physics_system.h"

namespace rs {

BodySettings RigidBody::settings() const {
  BodySettings s;
  s.mass = mass;
  s.useGravity = useGravity;
  s.isKinematic = isKinematic;
  s.lockRotationX = lockRotationX;
  s.lockRotationY = lockRotationY;
  s.lockRotationZ = lockRotationZ;
  s.friction = friction;
  return s;
}

Vec3 RigidBody::velocity() const {
  return system_ ? system_->velocity(*this) : heldVelocity_;
}

void RigidBody::setVelocity(Vec3 velocity) {
  // Set on both paths, so a velocity written before joining the simulation is marked too.
  velocityWritten_ = true;
  if (system_) {
    system_->setVelocity(*this, velocity);
  } else {
    heldVelocity_ = velocity;
  }
}

void RigidBody::onEnable() {
  PhysicsSystem::of(world()).add(*this);
}

void RigidBody::onDisable() {
  if (system_) system_->remove(*this);
}

}  // namespace rs
