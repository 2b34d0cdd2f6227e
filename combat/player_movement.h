// The player fighter's legs: walking on the ring plane, the smooth turn to its facing, the jump
// and its landing, and the probes that keep it out of walls and inside the camera's view. It
// sits on the fighter's root beside PlayerCombat and shares its UnitState; velocities computed
// from input are handed to the body at the next physics step.
#pragma once

#include <string>
#include <vector>

#include "combat/combat_types.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/physics/physics.h"
#include "platform/render/view_math.h"

namespace rs {

class UnitAnimator;
class UnitState;

class PlayerMovement : public Component {
 public:
  PlayerMovement();

  Ref<UnitAnimator> animator;
  Ref<RigidBody> rb;
  Ref<UnitState> playerState;
  Ref<CapsuleCollider> capsule;

  float walkSpeed = 3.0f;  // units/s along world x at full stick
  float ZSpeed = 1.5f;     // units/s along world z (depth) at full stick
  float JumpForce = 8.0f;  // units/s upward at take-off
  bool AllowDepthJumping = false;
  float AirAcceleration = 3.0f;
  float AirMaxSpeed = 3.0f;         // units/s cap of the x speed in the air
  float rotationSpeed = 15.0f;      // radians/s on the ground
  float jumpRotationSpeed = 30.0f;  // radians/s in the air
  float lookAheadDistance = 0.2f;   // units of wall probe per unit of input
  float landRecoveryTime = 0.1f;    // seconds in LAND after touching down
  LayerMask CollisionLayer;         // what counts as ground and as walls
  std::string jumpUpVoice;
  std::string jumpLandVoice;

  DIRECTION currentDirection = static_cast<DIRECTION>(0);
  Vec2 inputDirection;
  bool jumpInProgress = false;
  bool isGrounded = false;
  bool isDead = false;
  Vec3 fixedVelocity;
  bool updateVelocity = false;
  FrustumPlanes frustrumPlanes{};  // the main camera's, as of the last view test
  std::string nameToDisplay;
  std::vector<UNITSTATE> MovementStates;

  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onPhysicsStep() override;

  void InputEvent(Vec2 dir);
  void InputEventAction(INPUTACTION action);
  void LookToDir(DIRECTION d);
  void SetDirection(DIRECTION d);
  void updateDirection();
  DIRECTION getCurrentDirection() const { return currentDirection; }
  void CancelJump();
  void Death();
  void setPlayerState(UNITSTATE s);

  bool IsGrounded();
  bool WallInFront();
  bool PlayerInsideCamViewArea();

  Routine JumpSequence();

  // The frustum planes as [[nx, ny, nz, d] x 6] for the driver.
  Json frustumPlanesJson() const;
  void setFrustumPlanesJson(Json planes);

 private:
  bool findMissingPieces();
  UNITSTATE state() const;
  bool inMovementState() const;
  void groundedMovement();
  void airborneMovement();
  // The body's vertical speed after one more physics step of gravity.
  float fallingSpeed() const;
  void setPending(Vec3 velocity);
};

}  // namespace rs
