// A simulated body on its object: gravity, velocity, contacts. The object's transform and
// the body stay in step both ways: each physics step writes the body's pose to the transform,
// and a transform moved by game code moves the body at once (a teleport: the velocity is
// zeroed unless the game wrote one since the last step). Colliders on the same object form
// its shape.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/physics_world.h"

namespace rs {

class PhysicsSystem;

class RigidBody : public Component {
 public:
  float mass = 1.0f;  // kilograms
  bool useGravity = true;
  // Moved only through its transform; velocity and gravity do not move it.
  bool isKinematic = false;
  // Fighters lock all three so they never tip over; turning them stays the game's job.
  bool lockRotationX = false;
  bool lockRotationY = false;
  bool lockRotationZ = false;
  float friction = 0.0f;  // zero: written walking speeds are not eaten by the floor

  // Metres per second. A write takes effect in the next physics step and survives a teleport
  // made in the same step interval.
  Vec3 velocity() const;
  void setVelocity(Vec3 velocity);

  void onEnable() override;
  void onDisable() override;

  BodySettings settings() const;
  BodyId bodyId() const { return bodyId_; }

 private:
  friend class PhysicsSystem;
  PhysicsSystem* system_ = nullptr;
  BodyId bodyId_ = 0;
  Vec3 heldVelocity_;             // while not in the simulation
  bool velocityWritten_ = false;  // since the last step
  // What the simulation last took from this component: the pose with the transform's change
  // stamp at that moment, and the settings. Unchanged stamps and settings need no push.
  Vec3 syncedPosition_;
  Quat syncedRotation_;
  uint64_t syncedStamp_ = 0;
  BodySettings pushedSettings_;
};

}  // namespace rs
