// PlayerCombat, defence: holding block, receiving a hit, the hit series and the ground ray.
#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/body_probes.h"
#include "combat/health_system.h"
#include "combat/player_combat.h"
#include "combat/unit_animator.h"
#include "combat/unit_state.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace rs {
namespace {
// The root only ever looks along +z or -z; a yaw in this band (degrees) is looking along -z.
constexpr int kLeftYawMin = 180;
constexpr int kLeftYawMax = 256;
// Below this, two game times count as the same moment.
constexpr double kSameMoment = 1e-6;

// Whether less than `span` seconds of game time lie between `since` and `now`. `since` comes
// from a float field, exact only to the float's spacing at that time (a quarter of a
// millisecond an hour into a match), so a gap short of `span` by that spacing is `span` itself.
bool sooner(double now, float since, float span) {
  const float spacing = std::nextafter(since, std::numeric_limits<float>::infinity()) - since;
  const double slack = std::max(static_cast<double>(spacing), kSameMoment);
  return now - static_cast<double>(since) < static_cast<double>(span) - slack;
}
}  // namespace

void PlayerCombat::Defend(bool on) {
  setAnimatorBool("Defend", on);
  if (!on) {
    setState(UNITSTATE::IDLE);
    return;
  }
  if (!canTurnWhileDefending) {
    // Keep the way the fighter already looks rather than the stick's.
    const int yaw = static_cast<int>(std::lround(transform().eulerAngles().y));
    currentDirection =
        yaw >= kLeftYawMin && yaw <= kLeftYawMax ? DIRECTION::Left : DIRECTION::Right;
  }
  TurnToDir(currentDirection);
  SetVelocity(Vec3::zero());
  setState(UNITSTATE::DEFEND);
}

void PlayerCombat::Hit(DamageObject d) {
  if (sooner(world().time(), LastHitTime, hitThreshold)) return;
  if (!contains(HitableStates, state())) return;
  cancelCalls();  // a scheduled Ready of an attack or stagger, a pending pickup
  shakeCamera(kHitShake);

  const bool blockable = state() == UNITSTATE::DEFEND && !d.DefenceOverride;
  if (blockable && (isFacingTarget(d.inflictor) || blockAttacksFromBehind)) {
    Defend(d);
    return;
  }

  setAnimatorBool("Defend", false);
  UpdateHitCounter();
  LastHitTime = now();
  if (animator) animator->ShowHitEffect();

  if (auto* health = getComponent<HealthSystem>()) {
    health->SubstractHealth(d.damage);
    if (health->CurrentHp == 0) return;  // "Death" arrived during that call
  }

  const bool knockdown = hitKnockDownCount >= knockdownHitCount || !IsGrounded() || d.knockDown;
  if (!knockdown) {
    fireTrigger("Hit" + std::to_string(world().random().range(1, 3)));
    SetVelocity(Vec3::zero());
    setState(UNITSTATE::HIT);
    if (animator) animator->AddForce(isFacingTarget(d.inflictor) ? -kHitPushForce : kHitPushForce);
    playRaised(d.hitSFX);
    playRaised(hitVoiceSFX);
    callLater("Ready", hitRecoveryTime);
    return;
  }

  hitKnockDownCount = 0;
  stopRoutine("KnockDownSequence");
  startRoutine("KnockDownSequence", KnockDownSequence(d.inflictor));
  playRaised(d.hitSFX);
  playRaised(knockdownVoiceSFX);
}

void PlayerCombat::Defend(const DamageObject& d) {
  if (animator) animator->ShowDefendEffect();
  playRaised(defenceHitSFX);
  if (animator)
    animator->AddForce(isFacingTarget(d.inflictor) ? -hitKnockBackForce : hitKnockBackForce);
}

void PlayerCombat::UpdateHitCounter() {
  if (sooner(world().time(), LastHitTime, static_cast<float>(hitKnockDownResetTime)))
    ++hitKnockDownCount;
  else
    hitKnockDownCount = 1;
  LastHitTime = now();
}

bool PlayerCombat::IsGrounded() {
  auto* capsule = getComponent<CapsuleCollider>();
  if (!capsule) return false;
  // A thin ray from the body's middle to a little below its feet, on the environment only.
  return groundUnder({.top = transform().position() + capsule->centre,
                      .reach = capsule->bounds().extents.y + 0.1f,
                      .width = 0,
                      .ground = layerBit(EnvironmentLayer),
                      .triggers = QueryTriggers::Include});
}

}  // namespace rs
