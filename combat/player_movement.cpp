/*
 * Turns stick and button events into a facing, a unit state and a pending velocity, which the next
 * physics step hands to the body. Stick input takes the grounded or the airborne path depending on
 * jumpInProgress, a flag held by the jump routine from take-off to landing. Input and hand-over
 * both run only while the shared UnitState is one of MovementStates, so an attack or a knockdown
 * suspends walking by changing that state. The ground probe is refreshed every physics step, and
 * the jump routine waits on its result.
 */
#include "combat/player_movement.h"

#include <algorithm>
#include <cmath>

#include "combat/fighter_facing.h"
#include "combat/global_audio_player.h"
#include "combat/input_manager.h"
#include "combat/pending_velocity.h"
#include "combat/player_combat.h"
#include "combat/unit_animator.h"
#include "combat/unit_state.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace rs {

// States missing from this list, such as DEFEND or KNOCKDOWN, make the stick and jump handlers
// return early and hold back a pending velocity.
PlayerMovement::PlayerMovement()
    : MovementStates{UNITSTATE::IDLE, UNITSTATE::WALK, UNITSTATE::JUMPING, UNITSTATE::JUMPKICK,
                     UNITSTATE::LAND} {}

void PlayerMovement::onEnable() {
  InputManager::onInputEvent.subscribe(this, &PlayerMovement::InputEvent);
  InputManager::onCombatInputEvent.subscribe(this, &PlayerMovement::InputEventAction);
}

void PlayerMovement::onDisable() {
  InputManager::onInputEvent.unsubscribe(this, &PlayerMovement::InputEvent);
  InputManager::onCombatInputEvent.unsubscribe(this, &PlayerMovement::InputEventAction);
}

void PlayerMovement::onStart() {
  findMissingPieces();
  const std::string& name = object().name();
  if (!animator) logError("No animator found inside " + name);
  if (!rb) logError("No rigidbody component found on " + name);
  if (!playerState) logError("No playerState component found on " + name);
  if (!capsule) logError("No capsule collider found on " + name);
}

// Fills only the references that are still null, so one assigned beforehand is kept. It also runs
// every physics step, which picks up a component added after onStart.
bool PlayerMovement::findMissingPieces() {
  if (!animator) animator = object().getComponentInChildren<UnitAnimator>();
  if (!rb) rb = getComponent<RigidBody>();
  if (!playerState) playerState = getComponent<UnitState>();
  if (!capsule) capsule = getComponent<CapsuleCollider>();
  return animator && rb && playerState && capsule;
}

// Without a UnitState the fighter counts as idle, which is a movement state by default, so it can
// still walk.
UNITSTATE PlayerMovement::state() const {
  return playerState ? playerState->currentState : UNITSTATE::IDLE;
}

bool PlayerMovement::inMovementState() const {
  return std::find(MovementStates.begin(), MovementStates.end(), state()) != MovementStates.end();
}

void PlayerMovement::setPending(Vec3 velocity) {
  requestVelocity(fixedVelocity, updateVelocity, velocity);
}

// The rs:: is needed: the bare name would find this member function, which takes no argument.
float PlayerMovement::fallingSpeed() const {
  return rs::fallingSpeed(rb.get());
}

void PlayerMovement::onPhysicsStep() {
  findMissingPieces();
  // JumpSequence polls isGrounded in its loops, so it relies on this refresh to notice take-off
  // and landing.
  isGrounded = IsGrounded();
  if (animator) {
    animator->SetAnimatorBool("isGrounded", isGrounded);
    // The limit lies slightly above 0, so the top of a jump already counts as falling. A knockdown
    // is left out because its routine fires its own animation triggers.
    const bool falling =
        !isGrounded && rb && rb->velocity().y < 0.1f && state() != UNITSTATE::KNOCKDOWN;
    animator->SetAnimatorBool("Falling", falling);
    animator->currentDirection = currentDirection;
  }
  // A velocity computed during an attack waits until the fighter may move again.
  if (inMovementState() && rb) handOverVelocity(fixedVelocity, updateVelocity, *rb);
}

void PlayerMovement::InputEvent(Vec2 dir) {
  // The fighter decides whether it blocks before the stick moves it.
  if (auto* combat = getComponent<PlayerCombat>(); combat && combat->enabled() && combat->started())
    combat->BeginFrame();
  // A stick value that is not a number counts as centred rather than poisoning the body.
  inputDirection = {std::isnan(dir.x) ? 0.0f : dir.x, std::isnan(dir.y) ? 0.0f : dir.y};
  // The stick value is stored before this test, so it stays current even while the fighter may not
  // move.
  if (!inMovementState() || isDead) return;
  if (jumpInProgress)
    airborneMovement();
  else
    groundedMovement();
}

void PlayerMovement::groundedMovement() {
  // LAND is a movement state and so reaches this point, but the stick must wait until JumpSequence
  // sets IDLE after the landing recovery.
  if (state() == UNITSTATE::LAND || !rb) return;
  const Vec2 in = inputDirection;
  const bool moving = in.x != 0 || in.y != 0;
  if (moving && !WallInFront() && PlayerInsideCamViewArea()) {
    // World x and z run against the stick: full right (in.x = 1) at the default walkSpeed gives x
    // = -3. The vertical part carries the fall on, since the request covers all three axes.
    setPending({-walkSpeed * in.x, fallingSpeed(), -ZSpeed * in.y});
    setPlayerState(UNITSTATE::WALK);
  } else {
    setPending({0, fallingSpeed(), 0});
    setPlayerState(UNITSTATE::IDLE);
  }
  // Out of view, depth input slides the fighter along the line through the camera, faster
  // the further away it is, so it can always walk back into the picture.
  if (in.y != 0 && !PlayerInsideCamViewArea()) {
    if (Camera* cam = Camera::main()) {
      const Vec3 d = transform().position() - cam->transform().position();
      setPending({d.x * in.y, fallingSpeed(), d.z * in.y});
    }
  }
  // This also runs when the view test has blocked the step, and it has to: that test looks ahead
  // along currentDirection. A fighter facing out of the picture is stopped on the first event
  // after the stick reverses, turns here, and can walk back on the next.
  if (in.x != 0) currentDirection = facingFromStickX(in.x);
  if (animator) animator->SetAnimatorFloat("MovementSpeed", rb->velocity().length());
  // Called with the stick centred too, because one call may cover only part of the turn.
  LookToDir(currentDirection);
}

void PlayerMovement::airborneMovement() {
  const Vec2 in = inputDirection;
  if (!WallInFront() && PlayerInsideCamViewArea()) {
    // Rounded half to even: a stick at half way or less does not turn the fighter.
    const int pushed = static_cast<int>(std::nearbyint(-in.x));
    // A slight push rounds to 0, which LookToDir ignores, so the facing stays as it was.
    LookToDir(in.x != 0 ? static_cast<DIRECTION>(pushed) : currentDirection);
    const float k = static_cast<float>(std::clamp(pushed, -1, 1));
    const float h = static_cast<float>(World::physicsStep());
    const float vx = rb ? rb->velocity().x : 0.0f;
    // With a 0.02 s step and the default values, one event adds 3 * 1 * 0.02 * 3 = 0.18 units/s.
    // When k is 0 the fighter keeps its x speed, as nothing here slows it.
    const float newVx =
        clamp(vx + AirMaxSpeed * k * h * AirAcceleration, -AirMaxSpeed, AirMaxSpeed);
    // The take-off writes of the jump leave a velocity pending; they have priority.
    if (!updateVelocity)
      setPending({newVx, fallingSpeed(), AllowDepthJumping ? -in.y * ZSpeed : 0.0f});
  } else if (!updateVelocity) {
    // Against a wall or the edge of the view the x and z speeds are dropped and only the fall goes
    // on.
    setPending({0, fallingSpeed(), 0});
  }
}

void PlayerMovement::LookToDir(DIRECTION d) {
  // Rejects 0, the initial value of currentDirection, which would give a zero target vector.
  if (d != DIRECTION::Left && d != DIRECTION::Right) return;
  const float speed = isGrounded ? rotationSpeed : jumpRotationSpeed;
  const Vec3 target{0, 0, -static_cast<float>(static_cast<int>(d))};
  // Turns by at most speed times the frame time: 15 radians/s at 0.02 s is 0.3 radians, so a half
  // turn takes about 11 calls. currentDirection changes at once, ahead of the visible turn.
  const Vec3 turned = rotateTowards(transform().forward(), target, speed * world().deltaTime());
  transform().setRotation(Quat::lookRotation(turned));
  currentDirection = d;
}

void PlayerMovement::SetDirection(DIRECTION d) {
  currentDirection = d;
  LookToDir(d);
}

void PlayerMovement::updateDirection() {
  LookToDir(currentDirection);
}

// The flag is cleared by hand because a stopped JumpSequence no longer reaches the line that does
// it. The UnitState is left as it is.
void PlayerMovement::CancelJump() {
  jumpInProgress = false;
  stopAllRoutines();
}

// The flag shuts out stick and jump input. The physics step does not look at it, so the zero
// velocity can still reach the body.
void PlayerMovement::Death() {
  isDead = true;
  setPending(Vec3::zero());
}

void PlayerMovement::setPlayerState(UNITSTATE s) {
  if (playerState)
    playerState->currentState = s;
  else
    log("setPlayerState: no UnitState found on " + object().name());
}

void PlayerMovement::InputEventAction(INPUTACTION action) {
  if (!inMovementState() || action != INPUTACTION::JUMP || isDead) return;
  // Probes the ground anew instead of using the flag from the last physics step. LAND is allowed,
  // so a jump can cut the landing recovery short.
  if (state() == UNITSTATE::JUMPING || !IsGrounded()) return;
  // Left running, that recovery would set IDLE in the middle of the new jump.
  stopAllRoutines();  // a landing recovery still waiting ends here
  startRoutine("JumpSequence", JumpSequence());
}

Routine PlayerMovement::JumpSequence() {
  jumpInProgress = true;
  setPlayerState(UNITSTATE::JUMPING);
  if (animator) {
    animator->SetAnimatorBool("JumpInProgress", true);
    animator->SetAnimatorTrigger("JumpUp");
    animator->ShowDustEffectJump();
  }
  if (!jumpUpVoice.empty())
    GlobalAudioPlayer::PlaySFXAtPosition(jumpUpVoice, transform().position());
  co_await NextPhysicsStep{};

  // The push is repeated each step until the probe loses the ground, as one step may not lift the
  // capsule clear of it. Its x is 0, so a jump out of a walk starts straight up and gains x speed
  // only in airborneMovement.
  while (isGrounded) {
    setPending({0, JumpForce, 0});
    co_await NextPhysicsStep{};
  }
  while (!isGrounded) co_await NextPhysicsStep{};

  setPlayerState(UNITSTATE::LAND);
  // Removes the speed left from the air; LAND is a movement state, so the hand-over lets this
  // through.
  setPending(Vec3::zero());
  if (animator) {
    animator->SetAnimatorFloat("MovementSpeed", 0);
    animator->SetAnimatorBool("JumpInProgress", false);
    animator->SetAnimatorBool("JumpKickActive", false);
    animator->ShowDustEffectLand();
  }
  GlobalAudioPlayer::PlaySFX("FootStep");
  if (!jumpLandVoice.empty())
    GlobalAudioPlayer::PlaySFXAtPosition(jumpLandVoice, transform().position());
  jumpInProgress = false;

  if (state() == UNITSTATE::LAND) {
    co_await Seconds{landRecoveryTime};
    setPlayerState(UNITSTATE::IDLE);
  }
}

// Updates the isGrounded field as well as returning it. The lower sphere is centred r - 0.1 above
// the root, so the probe reaches 0.1 below it: with r = 0.3 the centre is at 0.2 and the bottom at
// -0.1.
bool PlayerMovement::IsGrounded() {
  if (!capsule) {
    isGrounded = false;
    return false;
  }
  const Vec3 pos = transform().position();
  const float r = capsule->radius;
  isGrounded =
      Physics::checkCapsule(pos + capsule->centre, pos + Vec3{0, r - 0.1f, 0}, r, CollisionLayer);
  return isGrounded;
}

bool PlayerMovement::WallInFront() {
  if (!capsule) return false;
  const float r = capsule->radius;
  // Subtracted below because the fighter moves against the stick's signs: stick x = 1 at the
  // default 0.2 puts the sphere 0.2 towards -x. Raising the sphere by r + 0.1 keeps its bottom 0.1
  // above the root, so level floor, which shares CollisionLayer, is not taken for a wall.
  const Vec3 probe = Vec3{inputDirection.x, 0, inputDirection.y} * lookAheadDistance;
  const Vec3 centre = transform().position() + Vec3{0, r + 0.1f, 0} - probe;
  return !Physics::overlapSphere(centre, r, CollisionLayer).empty();
}

// Tests a box one unit ahead in the facing direction, so the fighter stops before it leaves the
// picture. Partial overlap is enough, and without a camera there is no limit.
bool PlayerMovement::PlayerInsideCamViewArea() {
  Camera* cam = Camera::main();
  if (!cam) return true;
  frustrumPlanes = cam->frustumPlanes();
  const float r = capsule ? capsule->radius : 0.0f;
  const Vec3 ahead =
      transform().position() + Vec3{static_cast<float>(static_cast<int>(currentDirection)), 0, 0};
  return boxTouchesFrustum(frustrumPlanes, ahead, Vec3{r, r, r});
}

Json PlayerMovement::frustumPlanesJson() const {
  Json out = Json::array();
  for (const Plane& p : frustrumPlanes)
    out.push_back({p.normal.x, p.normal.y, p.normal.z, p.distance});
  return out;
}

// Values set here last until the next view test with a main camera, which overwrites them. A
// malformed plane is reported with its index as the path, such as "/2" for the third.
void PlayerMovement::setFrustumPlanesJson(Json planes) {
  if (!planes.is_array() || planes.size() != frustrumPlanes.size())
    throw ConvertError("expected 6 planes [nx, ny, nz, d]");
  for (size_t i = 0; i < frustrumPlanes.size(); ++i) {
    const Json& p = planes[i];
    if (!p.is_array() || p.size() != 4)
      throw ConvertError("expected [nx, ny, nz, d]", "/" + std::to_string(i));
    for (const Json& v : p)
      if (!v.is_number()) throw ConvertError("expected a number", "/" + std::to_string(i));
    frustrumPlanes[i].normal = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
    frustrumPlanes[i].distance = p[3].get<float>();
  }
}

namespace {
void registerPlayerMovementTypes() {
  registerComponent<PlayerMovement>("PlayerMovement")
      .field<&PlayerMovement::animator>()
      .field<&PlayerMovement::rb>()
      .field<&PlayerMovement::playerState>()
      .field<&PlayerMovement::capsule>()
      .field<&PlayerMovement::walkSpeed>()
      .field<&PlayerMovement::ZSpeed>()
      .field<&PlayerMovement::JumpForce>()
      .field<&PlayerMovement::AllowDepthJumping>()
      .field<&PlayerMovement::AirAcceleration>()
      .field<&PlayerMovement::AirMaxSpeed>()
      .field<&PlayerMovement::rotationSpeed>()
      .field<&PlayerMovement::jumpRotationSpeed>()
      .field<&PlayerMovement::lookAheadDistance>()
      .field<&PlayerMovement::landRecoveryTime>()
      .field<&PlayerMovement::CollisionLayer>()
      .field<&PlayerMovement::jumpUpVoice>()
      .field<&PlayerMovement::jumpLandVoice>()
      .field<&PlayerMovement::currentDirection>()
      .field<&PlayerMovement::inputDirection>()
      .field<&PlayerMovement::jumpInProgress>()
      .field<&PlayerMovement::isGrounded>()
      .field<&PlayerMovement::isDead>()
      .field<&PlayerMovement::fixedVelocity>()
      .field<&PlayerMovement::updateVelocity>()
      .property("frustrumPlanes", &PlayerMovement::frustumPlanesJson,
                &PlayerMovement::setFrustumPlanesJson)
      .field<&PlayerMovement::nameToDisplay>()
      .field<&PlayerMovement::MovementStates>()
      .op("InputEvent", &PlayerMovement::InputEvent)
      .op("InputEventAction", &PlayerMovement::InputEventAction)
      .op("LookToDir", &PlayerMovement::LookToDir)
      .op("SetDirection", &PlayerMovement::SetDirection)
      .op("updateDirection", &PlayerMovement::updateDirection)
      .op("getCurrentDirection", &PlayerMovement::getCurrentDirection)
      .op("CancelJump", &PlayerMovement::CancelJump)
      .op("Death", &PlayerMovement::Death)
      .op("setPlayerState", &PlayerMovement::setPlayerState)
      .op("IsGrounded", &PlayerMovement::IsGrounded)
      .op("WallInFront", &PlayerMovement::WallInFront)
      .op("PlayerInsideCamViewArea", &PlayerMovement::PlayerInsideCamViewArea);
}
}  // namespace
RS_REGISTER_TYPES(registerPlayerMovementTypes);

}  // namespace rs
