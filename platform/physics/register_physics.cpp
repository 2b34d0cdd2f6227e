#include "platform/physics/register_physics.h"

#include "platform/core/registry.h"
#include "platform/physics/physics.h"

namespace rs {

void registerPhysicsTypes() {
  registerComponent<RigidBody>("RigidBody")
      .field("mass", &RigidBody::mass)
      .field("useGravity", &RigidBody::useGravity)
      .field("isKinematic", &RigidBody::isKinematic)
      .field("lockRotationX", &RigidBody::lockRotationX)
      .field("lockRotationY", &RigidBody::lockRotationY)
      .field("lockRotationZ", &RigidBody::lockRotationZ)
      .field("friction", &RigidBody::friction)
      .property("velocity", &RigidBody::velocity, &RigidBody::setVelocity);

  // The base is registered so that data can refer to "any collider" (a Collider field).
  registerComponent<Collider>("Collider")
      .field("isTrigger", &Collider::isTrigger)
      .field("centre", &Collider::centre);
  registerComponent<CapsuleCollider, Collider>("CapsuleCollider")
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("axis", &CapsuleCollider::axis);
  registerComponent<BoxCollider, Collider>("BoxCollider").field("size", &BoxCollider::size);
  registerComponent<SphereCollider, Collider>("SphereCollider")
      .field("radius", &SphereCollider::radius);
}

PhysicsSystem& installPhysics(World& world) {
  return PhysicsSystem::of(world);
}

}  // namespace rs
