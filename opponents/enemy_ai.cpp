/*
 * Runs one opponent from registration to defeat. Start-up puts it on EnemyManager's list and keeps
 * its place there in ZSpread, until the delayed SetZSpread() turns that place into a depth offset.
 * Each frame measures the target before deciding, because AI() and the walking code read the range
 * and distances left by GetDistanceToTarget(). Walking only requests a velocity; the physics step
 * hands it to the body. Death() takes the opponent off the list itself, and onDestroy() catches
 * one that leaves without being beaten.
 */
#include "opponents/enemy_ai.h"

#include <cmath>

#include "combat/global_audio_player.h"
#include "combat/health_system.h"
#include "combat/match_hooks.h"
#include "combat/unit_animator.h"
#include "opponents/enemy_manager.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/physics/shape_colliders.h"

namespace rs {

void EnemyAI::onStart() {
  if (currentGameMode() == GameMode::RoyalRumble) IsRoyalRumble = true;
  EnemyManager::enemyList.push_back(ObjectRef(&object()));
  ZSpread = static_cast<float>(EnemyManager::enemyList.size()) - 1;  // registration index
  // The delay lets the rest of the group register first, since SetZSpread() needs the full count.
  callLater("SetZSpread", kZSpreadDelay);
  if (randomizeValues) SetRandomValues();
  OnStart();
}

// A beaten opponent has already left enemyList in Death(), so the tactics are not dealt a second
// time here.
void EnemyAI::onDestroy() {
  EnemyManager::RemoveLeavingEnemy(ObjectRef(&object()));
}

// Expects ZSpread to hold the registration index; a second call would take the offset for an
// index. With three opponents, radius 0.5 and multiplier 1, the indices 0, 1, 2 become -1, 0 and
// 1.
void EnemyAI::SetZSpread() {
  const float n = static_cast<float>(EnemyManager::enemyList.size());
  const float r = capsule ? capsule->radius : 0;
  // Centred on the middle of the group: early registrations go negative, late ones positive.
  ZSpread = zSpreadMultiplier * 2 * r * (ZSpread - 0.5f * (n - 1));
  if (ZSpread > attackRangeDistance) ZSpread = attackRangeDistance - 0.1f;
}

void EnemyAI::onFrame() {
  enableAI = true;
  if (currentGameMode() == GameMode::RoyalRumble) IsRoyalRumble = true;
  if (IsRoyalRumble && !target) searchRoyalRumbleTarget();

  // Royal Rumble carries on without a target: the range is then FARRANGE and AI() faces the tagged
  // player instead.
  if (!((target && enableAI) || IsRoyalRumble)) {
    Ready();
    return;
  }
  range = GetDistanceToTarget();
  // enableAI was set again above, so isDead is what keeps a beaten opponent from acting.
  if (isDead || !enableAI) return;
  if (contains(ActiveAIStates, enemyState) && targetSpotted)
    AI();
  else if (distanceToTarget.length() < sightDistance)
    targetSpotted = true;  // acts from the next frame on
}

void EnemyAI::searchRoyalRumbleTarget() {
  HealthSystem* hp = health();
  if (!hp) return;  // the "has been hurt" test needs hit points
  std::vector<ObjectRef> players = playersAround(kRoyalRumbleSearchRadius, true);
  if (!target && hp->CurrentHp < hp->MaxHp && !players.empty()) target = GetClosestEnemy(players);
}

// Sorts mainly by the distance along x; depth counts only within attack range, and the full length
// only for the far limit. With attackRangeDistance 1.5 and hitZRange 2, a target at dx 1.2 and dz
// 0.8 is in ATTACKRANGE, while dz 1.4 makes it CLOSERANGE. Without a target the stored distances
// stay as they were.
RANGE EnemyAI::GetDistanceToTarget() {
  Object* goal = target.get();
  if (!goal) return RANGE::FARRANGE;
  distanceToTarget = goal->transform().position() - position();
  distance = distanceToTarget.length();
  const float dx = std::abs(distanceToTarget.x);
  const float dz = std::abs(distanceToTarget.z);
  if (dx <= attackRangeDistance) return dz < hitZRange / 2 ? RANGE::ATTACKRANGE : RANGE::CLOSERANGE;
  if (dx < midRangeDistance) return RANGE::CLOSERANGE;
  if (dx > closeRangeDistance && distance < farRangeDistance) return RANGE::MIDRANGE;
  return RANGE::FARRANGE;
}

// Within attack range the tactic is not asked, unless a cliff was spotted: an opponent told to
// keep its distance also strikes. cliffSpotted is the result of the last walking probe, not a
// fresh one.
void EnemyAI::AI() {
  LookAtTarget(target ? target : ObjectRef(taggedPlayer()));
  if (range != RANGE::ATTACKRANGE) {
    followTactic(false);
  } else if (cliffSpotted) {
    followTactic(true);
  } else if (now() - lastAttackTime > attackInterval) {
    ATTACK();
  } else {
    Ready();  // waits facing the target
  }
}

// WalkTo() approaches from the given distance on and backs off once closer by the margin. With
// midRangeDistance 3 and RangeMarging 1, it advances at 3 or more, retreats at 2 or less and
// stands in between, which prevents jitter.
void EnemyAI::followTactic(bool cliffInAttackRange) {
  switch (enemyTactic) {
    case ENEMYTACTIC::ENGAGE:
      if (!cliffInAttackRange) WalkTo(attackRangeDistance, 0);
      break;
    case ENEMYTACTIC::KEEPCLOSEDISTANCE:
      WalkTo(closeRangeDistance, cliffInAttackRange ? 0 : RangeMarging);
      break;
    case ENEMYTACTIC::KEEPMEDIUMDISTANCE:
      WalkTo(midRangeDistance, RangeMarging);
      break;
    case ENEMYTACTIC::KEEPFARDISTANCE:
      WalkTo(farRangeDistance, RangeMarging);
      break;
    case ENEMYTACTIC::STANDSTILL:
      Ready();
      break;
  }
}

void EnemyAI::Death() {
  // Hit points stay at 0, so every later blow sends "Death" again; the defeat happens once,
  // or the match's celebration would start over with each blow on the beaten body.
  if (isDead) return;
  // Pending routines and delayed calls go first, so that none of them acts on the beaten body.
  stopAllRoutines();
  cancelCalls();
  enableAI = false;
  isDead = true;
  UnitAnimator* a = unitAnimator();
  if (a) a->SetAnimatorBool("isDead", true);
  Move(Vec3::zero(), 0);
  // Also deals the tactics again, so an opponent further down the list can take over the free
  // attacking place.
  EnemyManager::RemoveEnemyFromList(ObjectRef(&object()));
  object().setLayer("Default");  // attack boxes looking for opponents no longer find it
  if (enemyState == UNITSTATE::KNOCKDOWNGROUNDED)
    GroundHit();  // skips the stand-up: isDead is set
  else
    setAnimTrigger("Death");
  GlobalAudioPlayer::PlaySFXAtPosition("EnemyDeath", position());
  if (a) a->FlickerRoutine(kFlickerDelay);
  // Set only now, because the knockdown test above needs the state the blow found it in.
  enemyState = UNITSTATE::DEATH;
  DestroyUnit();
}

namespace {

void registerEnemyAI() {
  registerComponent<EnemyAI, EnemyActions>("EnemyAI")
      .field<&EnemyAI::enableAI>()
      .field<&EnemyAI::ActiveAIStates>()
      .op("AI", &EnemyAI::AI)
      .op("GetDistanceToTarget", &EnemyAI::GetDistanceToTarget)
      .op("SetEnemyTactic", &EnemyAI::SetEnemyTactic)
      .op("SetZSpread", &EnemyAI::SetZSpread)
      .op("Death", &EnemyAI::Death);
}

}  // namespace

RS_REGISTER_TYPES(registerEnemyAI);

}  // namespace rs
