// EnemyActions: what an attack does to an opponent — block by chance, damage, camera feedback,
// then a stagger, a knockdown with its launch, landing and slide, or a hit while lying; and the
// one request to be tagged out when weakened.
#include "combat/global_audio_player.h"
#include "combat/health_system.h"
#include "combat/knockdown_flight.h"
#include "combat/match_hooks.h"
#include "combat/unit_animator.h"
#include "opponents/enemy_actions.h"
#include "opponents/enemy_manager.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace rs {
namespace {

constexpr float kHitShake = 0.1f;
constexpr float kLandingShake = 0.3f;
constexpr float kHitSlowMotion = 0.2f;  // real seconds
constexpr float kSlideRate = 2;         // the landing slide lasts 1/2 s of game time

}  // namespace

void EnemyActions::Hit(DamageObject d) {
  // A beaten opponent takes no more blows, even once its last ground hit has set it idle.
  if (isDead || !contains(HitableStates, enemyState)) return;
  const bool lying = enemyState == UNITSTATE::KNOCKDOWNGROUNDED;
  if (lying && !d.isGroundAttack) return;  // the blow passes over a lying opponent

  // An accepted hit replaces whatever the opponent was doing, a pending Ready included.
  cancelCalls();
  stopAllRoutines();
  if (UnitAnimator* a = unitAnimator()) a->stopAllRoutines();
  Move(Vec3::zero(), 0);
  lastAttackTime = now();

  if (!d.DefenceOverride && contains(defendableStates, enemyState)) {
    const int roll = world().random().range(0, 100);
    if (roll < defendChance) {
      Defend();
      return;
    }
  }

  Object* inflictor = d.inflictor.get();
  GlobalAudioPlayer::PlaySFXAtPosition(d.hitSFX, position());
  const float inflictorHeight = inflictor ? inflictor->transform().position().y : position().y;
  ShowHitEffectAtPosition({position().x, inflictorHeight + d.collHeight, position().z});
  HitFeedback::shake.call(kHitShake);
  if (d.slowMotionEffect) HitFeedback::slowMotion.callOr(false, kHitSlowMotion);

  if (HealthSystem* hp = health()) {
    hp->SubstractHealth(d.damage);
    if (hp->CurrentHp == 0) return;  // "Death" has already run inside the subtraction
  }

  if (lying) {
    stopAllRoutines();
    enemyState = UNITSTATE::GROUNDHIT;
    GroundHit();
    return;
  }

  const float inflictorX = inflictor ? inflictor->transform().position().x : position().x;
  TurnToDir(inflictorX > position().x ? DIRECTION::Left : DIRECTION::Right);

  if (d.knockDown) {
    KnockDownSequence(d.inflictor);
    return;
  }

  setAnimTrigger("Hit" + std::to_string(world().random().range(1, 3)));
  enemyState = UNITSTATE::HIT;
  LookAtTarget(d.inflictor);
  if (UnitAnimator* a = unitAnimator()) a->AddForce(-KnockbackForce);
  if (enemyTactic != ENEMYTACTIC::ENGAGE) EnemyManager::setAgressive(ObjectRef(&object()));
  callLater("Ready", hitRecoveryTime);
  callLater("TagSwap", hitRecoveryTime);
}

void EnemyActions::Defend() {
  enemyState = UNITSTATE::DEFEND;
  UnitAnimator* a = unitAnimator();
  if (a) a->ShowDefendEffect();
  setAnimTrigger("Defend");
  GlobalAudioPlayer::PlaySFX("DefendHit");
  if (a) a->currentDirection = currentDirection;
}

void EnemyActions::ShowHitEffectAtPosition(Vec3 p) {
  world().spawn(kHitEffectTemplate, p, Quat::identity());
}

void EnemyActions::KnockDownSequence(ObjectRef inflictor) {
  startRoutine("KnockDownSequence", knockDownRoutine(inflictor));
}

void EnemyActions::GroundHit() {
  startRoutine("GroundHit", groundHitRoutine());
}

Routine EnemyActions::knockDownRoutine(ObjectRef inflictor) {
  enemyState = UNITSTATE::KNOCKDOWN;
  co_await NextPhysicsStep{};

  float dir = 1;
  if (Object* o = inflictor.get()) dir = o->transform().position().x > position().x ? 1.0f : -1.0f;
  currentDirection = static_cast<DIRECTION>(static_cast<int32_t>(dir));
  if (UnitAnimator* a = unitAnimator()) a->currentDirection = currentDirection;
  TurnToDir(currentDirection);
  setAnimTrigger("KnockDown_Up");

  // Launched up and away from the inflictor for as long as the feet still touch the ground.
  co_await flyKnockedDown({.grounded = [this] { return IsGrounded(); },
                           .setVelocity = [this](Vec3 v) { SetVelocity(v); },
                           .trigger = [this](const std::string& name) { setAnimTrigger(name); },
                           .body = rb,
                           .launch = {KnockbackForce * -dir, KnockdownUpForce, 0}});

  setAnimTrigger("KnockDown_End");
  GlobalAudioPlayer::PlaySFXAtPosition("Drop", position());
  setAnimFloat("MovementSpeed", 0);
  UnitAnimator* a = unitAnimator();
  if (a) a->ShowDustEffectLand();
  enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
  Move(Vec3::zero(), 0);
  HitFeedback::shake.call(kLandingShake);
  if (a) a->ShowDustEffectLand();

  // Slide to a stop from the landing speed while gravity keeps the body on the floor.
  const Vec3 landing = rb ? rb->velocity() : Vec3::zero();
  for (float t = 0; t < 1;) {
    const float vertical = rb ? rb->velocity().y : 0;
    SetVelocity(knockdownSlideVelocity(landing, vertical, t));
    t += Physics::stepLength() * kSlideRate;
    co_await NextPhysicsStep{};
  }

  Move(Vec3::zero(), 0);
  co_await Seconds{KnockdownTimeout};  // lying: only ground attacks reach it now
  enemyState = UNITSTATE::STANDUP;
  setAnimTrigger("StandUp");
  callLater("Ready", standUpTime);
}

Routine EnemyActions::groundHitRoutine() {
  cancelCalls();
  GlobalAudioPlayer::PlaySFXAtPosition("EnemyGroundPunchHit", position());
  setAnimTrigger("GroundHit");
  co_await Seconds{KnockdownTimeout};
  if (!isDead) setAnimTrigger("StandUp");
  callLater("Ready", standUpTime);
}

void EnemyActions::TagSwap() {
  if (currentGameMode() != GameMode::tagTeam) return;
  HealthSystem* hp = health();
  if (!hp || hp->CurrentHp > randValue || tagShift) return;
  tagShift = true;
  MatchHooks::tagChangeEnemy.callOr(false);
}

}  // namespace rs
