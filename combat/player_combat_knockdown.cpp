// PlayerCombat, the knockdown routine and death.
#include "combat/global_audio_player.h"
#include "combat/knockdown_flight.h"
#include "combat/match_hooks.h"
#include "combat/opponent_hooks.h"
#include "combat/player_combat.h"
#include "combat/player_movement.h"
#include "combat/unit_animator.h"
#include "combat/unit_state.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace rs {

// Covers the whole fall, from launch to standing again. Hit stops a running copy by name before it
// starts a new one, so two copies never steer the body at once.
Routine PlayerCombat::KnockDownSequence(ObjectRef inflictor) {
  setState(UNITSTATE::KNOCKDOWN);
  if (animator) animator->stopAllRoutines();  // running pushes end here
  co_await NextPhysicsStep{};

  // Turn to face the attacker, then fly up and away from it.
  const bool attackerOnLeft =
      inflictor && inflictor->transform().position().x > transform().position().x;
  // Greater x counts as left: an attacker at x = 5 and a fighter at x = 2 give Left. Without an
  // inflictor the fighter faces Right.
  const DIRECTION dir = attackerOnLeft ? DIRECTION::Left : DIRECTION::Right;
  currentDirection = dir;
  TurnToDir(dir);
  if (auto* movement = getComponent<PlayerMovement>()) {
    // JumpSequence clears this flag only after landing, and the next line stops that routine. Left
    // set, it would make InputEvent keep choosing airborneMovement once the fighter is up again.
    movement->jumpInProgress = false;
    movement->stopAllRoutines();  // a running jump ends
    movement->currentDirection = dir;
    movement->LookToDir(dir);
  }
  fireTrigger("KnockDown_Up");

  const float away = -directionValue(dir);
  co_await flyKnockedDown({.grounded = [this] { return IsGrounded(); },
                           .setVelocity = [this](Vec3 v) { SetVelocity(v); },
                           .trigger = [this](const std::string& name) { fireTrigger(name); },
                           .body = rb,
                           .launch = {KnockbackForce * away, KnockdownUpForce, 0}});

  fireTrigger("KnockDown_End");
  shakeCamera(kKnockdownLandShake);
  if (animator) animator->ShowDustEffectLand();
  GlobalAudioPlayer::PlaySFXAtPosition("Drop", transform().position());

  // Slide out: the horizontal speed eases from the impact speed to 0 over 0.5 s.
  const Vec3 from = rb ? rb->velocity() : Vec3::zero();
  float t = 0;
  while (t < 1) {
    // The vertical speed is read afresh each frame and passed through, so gravity keeps acting
    // while the horizontal part eases out.
    const Vec3 v = rb ? rb->velocity() : Vec3::zero();
    SetVelocity(knockdownSlideVelocity(from, v.y, t));
    t += world().deltaTime() * 2;
    co_await NextFrame{};
  }

  SetVelocity(Vec3::zero());
  co_await Seconds{KnockdownTimeout};
  fireTrigger("StandUp");
  setState(UNITSTATE::STANDUP);
  co_await Seconds{KnockdownStandUpTime};
  setState(UNITSTATE::IDLE);
}

void PlayerCombat::Death() {
  if (isDead) return;
  isDead = true;
  stopAllRoutines();
  if (animator) animator->stopAllRoutines();
  // A "Ready" still scheduled by an attack or a stagger would otherwise reach the dead fighter.
  cancelCalls();
  SetVelocity(Vec3::zero());
  playRaised(DeathVoiceSFX);
  setAnimatorBool("Death", true);
  OpponentHooks::playerHasDied.call();
  // Started last, because the stopAllRoutines above would end this routine too.
  startRoutine("ReStartLevel", ReStartLevel());
}

void PlayerCombat::UndoDeath() {
  if (!isDead) return;
  isDead = false;
  stopRoutine("ReStartLevel");
  setAnimatorBool("Death", false);
  // The stand-up clip carries the body from the floor back to the idle pose.
  fireTrigger("StandUp");
  setState(UNITSTATE::IDLE);
  hitKnockDownCount = 0;
  // PlayerMovement keeps its own dead flag, which blocks stick and jump input until it is cleared.
  if (auto* movement = getComponent<PlayerMovement>()) movement->isDead = false;
  OpponentHooks::playerIsBack.call();
}

// The screen manager is tested again after the second wait, as it may have gone in the meantime.
// With no manager the routine ends without calling levelFail.
Routine PlayerCombat::ReStartLevel() {
  co_await Seconds{kFailScreenFirstWait};
  ComponentRef screens = MatchHooks::screenManager.callOr(nullptr);
  if (!screens) co_return;
  co_await Seconds{kFailScreenSecondWait};
  if (screens) MatchHooks::levelFail.call();
}

}  // namespace rs
