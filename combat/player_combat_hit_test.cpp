// PlayerCombat, the hit test: what an attack box touches, facing, the ground-attack target.
#include "combat/attack_box.h"
#include "combat/fighter_facing.h"
#include "combat/opponent_hooks.h"
#include "combat/player_combat.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace rs {

std::vector<Collider*> PlayerCombat::attackBoxContents(const DamageObject& d,
                                                       DIRECTION facing) const {
  return rs::attackBoxContents(transform().position(), d, facing, hitZRange, HitLayerMask);
}

void PlayerCombat::CheckForHit() {
  if (!lastAttack) return;
  const DamageObject attack = *lastAttack;
  const std::vector<Collider*> touched = attackBoxContents(attack, lastAttackDirection);
  // Each collider counts: a receiver with two colliders in the box is hit twice (its own
  // rules may ignore the second).
  for (Collider* collider : touched) {
    if (IDamagable<DamageObject>* receiver = findDamagable(collider->object())) {
      receiver->Hit(attack);
      targetHit = true;
    }
  }
  // Touching only things that take no hits leaves the previous result standing.
  if (touched.empty()) targetHit = false;
  if (lastAttackInput == INPUTACTION::WEAPONATTACK && targetHit && currentWeapon)
    currentWeapon->onHitSomething();
}

bool PlayerCombat::isFacingTarget(ObjectRef g) const {
  return g && isFacing(transform().position(), currentDirection, g->transform().position());
}

bool PlayerCombat::NearbyEnemyDown() {
  const Vec3 here = transform().position();
  Object* nearest = nullptr;
  float nearestDistance = GroundAttackDistance;
  const std::vector<ObjectRef>* opponents = OpponentHooks::activeOpponents.callOr(nullptr);
  if (!opponents) return false;
  // A nearer standing opponent shields a lying one behind it.
  for (const ObjectRef& ref : *opponents) {
    Object* enemy = ref.get();
    if (!enemy || !isFacingTarget(ref)) continue;
    const float d = distance(enemy->transform().position(), here);
    if (d < nearestDistance) {
      nearest = enemy;
      nearestDistance = d;
    }
  }
  return nearest && OpponentHooks::lyingDown.callOr(false, *nearest);
}

}  // namespace rs
