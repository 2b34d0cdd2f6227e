/*
 * Makes the physics components known to the type registry under their names, with the fields and
 * properties reachable through it, and gives a world its physics system.
 */
#include "platform/physics/register_physics.h"

#include "platform/core/registry.h"
#include "platform/physics/physics.h"

namespace rs {

void registerPhysicsTypes() {
  // Velocity is a property rather than a field, so a write through the registry runs setVelocity,
  // which marks the velocity as written and hands it to the system.
  registerComponent<RigidBody>("RigidBody")
      .field<&RigidBody::mass>()
      .field<&RigidBody::useGravity>()
      .field<&RigidBody::isKinematic>()
      .field<&RigidBody::lockRotationX>()
      .field<&RigidBody::lockRotationY>()
      .field<&RigidBody::lockRotationZ>()
      .field<&RigidBody::friction>()
      .property("velocity", &RigidBody::velocity, &RigidBody::setVelocity);

  // The base is registered so that data can refer to "any collider" (a Collider field).
  registerComponent<Collider>("Collider").field<&Collider::isTrigger>().field<&Collider::centre>();
  // The shapes name Collider as their base and list just their own fields.
  registerComponent<CapsuleCollider, Collider>("CapsuleCollider")
      .field<&CapsuleCollider::radius>()
      .field<&CapsuleCollider::height>()
      .field<&CapsuleCollider::axis>();
  registerComponent<BoxCollider, Collider>("BoxCollider").field<&BoxCollider::size>();
  registerComponent<SphereCollider, Collider>("SphereCollider").field<&SphereCollider::radius>();
}

PhysicsSystem& installPhysics(World& world) {
  return PhysicsSystem::of(world);
}

}  // namespace rs
