// EnemyActions: starting an attack from the list and delivering it through the hit box.
#include "combat/attack_box.h"
#include "combat/player_movement.h"
#include "opponents/enemy_actions.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace rs {

void EnemyActions::ATTACK() {
  Object* goal = target.get();
  if (!AttackPlayerAirborne && goal)
    if (PlayerMovement* legs = goal->getComponent<PlayerMovement>(); legs && legs->jumpInProgress)
      return;
  if (AttackList.empty()) {
    // Nothing to swing: stand and face the target rather than freeze in an attack state.
    logOnce("EnemyActions on " + object().name() + ": AttackList is empty, it cannot attack");
    LookAtTarget(target);
    Ready();
    return;
  }

  enemyState = UNITSTATE::ATTACK;
  Move(Vec3::zero(), 0);
  LookAtTarget(target);
  TurnToDir(currentDirection);

  const int count = static_cast<int>(AttackList.size());
  if (PickRandomAttack) AttackCounter = world().random().range(0, count);
  if (AttackCounter < 0 || AttackCounter >= count) AttackCounter = 0;
  DamageObject& a = AttackList[AttackCounter];
  setAnimTrigger(a.animTrigger);

  // The record whose animation was triggered is the one the hit frame delivers.
  lastAttackTime = now();
  a.inflictor = ObjectRef(&object());
  lastAttack = a;
  // The previous attack's Ready may still be pending when the clip ended it early and the next
  // attack follows at once; left to run, it would cut this attack off before its hit frame.
  cancelCalls("Ready");
  callLater("Ready", a.duration);

  if (!PickRandomAttack) AttackCounter = (AttackCounter + 1) % count;
}

void EnemyActions::CheckForHit() {
  // One Hit per collider found, as the box reports them: a body with two colliders inside the
  // box takes the attack twice.
  for (Collider* c :
       attackBoxContents(position(), lastAttack, currentDirection, hitZRange, HitLayerMask)) {
    IDamagable<DamageObject>* receiver = findDamagable(c->object());
    if (!receiver || receiver == static_cast<IDamagable<DamageObject>*>(this)) continue;
    receiver->Hit(lastAttack);
  }
}

}  // namespace rs
