// EnemyActions: walking, facing, the ground/wall/cliff probes, the velocity hand-off and the
// transfer of the model's root motion to the fighter.
#include "combat/body_probes.h"
#include "combat/fighter_facing.h"
#include "combat/pending_velocity.h"
#include "combat/unit_animator.h"
#include "opponents/enemy_actions.h"
#include "platform/animation/state_machine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace rs {
namespace {

Vec3 horizontal(Vec3 v) {
  return {v.x, 0, v.z};
}

}  // namespace

void EnemyActions::OnPhysicsStep() {
  if (!updateVelocity) return;
  if (RigidBody* body = rb.get()) {
    handOverVelocity(fixedVelocity, updateVelocity, *body);
    return;
  }
  updateVelocity = false;
  logOnce("No rigidbody component found on " + object().name());
}

void EnemyActions::OnFrameEnd() {
  UnitAnimator* a = unitAnimator();
  AnimationStateMachine* machine = a ? a->animator.get() : nullptr;
  if (!machine || !machine->applyRootMotion) return;
  Transform& model = a->transform();
  const Vec3 offset = model.localPosition();
  if (offset == Vec3::zero()) return;
  model.setLocalPosition(Vec3::zero());
  // Clips travel towards the model's front; the facing mirrors that along world x.
  transform().setPosition(position() + offset * directionValue(currentDirection));
}

void EnemyActions::SetVelocity(Vec3 v) {
  requestVelocity(fixedVelocity, updateVelocity, v);
}

void EnemyActions::Move(Vec3 direction, float speed) {
  if (contains(NoMovementStates, enemyState))
    SetVelocity(Vec3::zero());
  else
    SetVelocity({direction.x * speed, fallingSpeed(rb.get()), direction.z * speed});
}

void EnemyActions::WalkTo(float proximityRange, float movementMargin) {
  Object* goal = target.get();
  if (goal) LookAtTarget(goal);
  enemyState = UNITSTATE::WALK;
  if (!goal) return;

  // Several opponents aim at depth-shifted points so they do not queue up on one line; an
  // engaging one never aims behind its target or further off than its reach.
  float shift = ZSpread;
  if (enemyTactic == ENEMYTACTIC::ENGAGE) shift = clamp(ZSpread, 0, attackRangeDistance);
  const Vec3 aim = goal->transform().position() - (position() + Vec3{0, 0, shift});
  auto pathClear = [&] { return IsGrounded() && !WallSpotted() && !PitfallSpotted(); };
  auto bodySpeedSquared = [&] { return rb ? rb->velocity().lengthSquared() : 0.0f; };

  if (distance >= proximityRange) {
    moveDirection = horizontal(aim);
    if (pathClear()) {
      Move(moveDirection.normalized(), walkSpeed);
      setAnimFloat("MovementSpeed", bodySpeedSquared());
      return;
    }
  }
  if (distance <= proximityRange - movementMargin) {
    moveDirection = {-aim.x, 0, 0};  // backing off works along x only
    if (pathClear()) {
      Move(moveDirection.normalized(), walkBackwardSpeed);
      setAnimFloat("MovementSpeed", -bodySpeedSquared());
      return;
    }
  }
  Move(Vec3::zero(), 0);
  setAnimFloat("MovementSpeed", 0);
}

void EnemyActions::LookAtTarget(ObjectRef t) {
  Object* o = t.get();
  if (!o) return;
  currentDirection =
      o->transform().position().x >= position().x ? DIRECTION::Left : DIRECTION::Right;
  if (UnitAnimator* a = unitAnimator()) a->currentDirection = currentDirection;
  const Vec3 facing{0, 0, directionValue(currentDirection)};
  const Vec3 turned =
      rotateTowards(transform().forward(), facing, rotationSpeed * world().deltaTime());
  transform().setRotation(Quat::lookRotation(turned));
}

void EnemyActions::TurnToDir(DIRECTION d) {
  const float sign = directionValue(d);
  if (sign == 0) return;  // no facing yet: nothing to look along
  transform().setRotation(Quat::lookRotation({0, 0, sign}));
}

bool EnemyActions::IsGrounded() {
  isGrounded = false;
  if (CapsuleCollider* c = capsule.get()) {
    // A hair thinner than the body: one of its own width would take a wall the opponent rests
    // against for ground (and a knockdown would keep launching it up that wall).
    const Bounds b = c->bounds();
    isGrounded = groundUnder({.top = b.centre,
                              .reach = b.extents.y - 0.1f,
                              .width = c->radius - kProbeSkin,
                              .ground = CollisionLayer});
  }
  return isGrounded;
}

bool EnemyActions::WallSpotted() {
  wallspotted = false;
  if (CapsuleCollider* c = capsule.get()) {
    // A hair thinner than the body too: a rope the opponent leans on is beside it, not ahead,
    // and a probe of its own width would stop it walking along that rope.
    const Vec3 probe = position() + c->centre + moveDirection.normalized() * lookaheadDistance;
    wallspotted = wallAt(probe, c->radius - kProbeSkin, CollisionLayer);
  }
  return wallspotted;
}

bool EnemyActions::PitfallSpotted() {
  cliffSpotted = false;
  if (ignoreCliffs) return false;
  const float radius = capsule ? capsule->radius : 0;
  const float ahead = (radius + lookaheadDistance) * moveDirection.normalized().x;
  const Vec3 origin = position() + Vec3{0, 0.3f, 0} + Vec3{ahead, 0, 0};
  constexpr float kProbeLength = 1.0f;
  cliffSpotted =
      !Physics::raycast(origin, {0, -1, 0}, kProbeLength, CollisionLayer, QueryTriggers::Ignore);
  return cliffSpotted;
}

}  // namespace rs
