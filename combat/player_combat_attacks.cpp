// PlayerCombat, offence: the attack decision, the combo chains and the jump kick.
#include <algorithm>

#include "combat/fighter_facing.h"
#include "combat/player_combat.h"
#include "combat/unit_animator.h"
#include "combat/unit_state.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace rs {
namespace {

bool isAttacking(UNITSTATE s) {
  return s == UNITSTATE::PUNCH || s == UNITSTATE::KICK;
}

bool playable(const std::vector<DamageObject>& chain, int index) {
  return index >= 0 && index < static_cast<int>(chain.size()) &&
         !chain[static_cast<size_t>(index)].animTrigger.empty();
}

int lastIndex(const std::vector<DamageObject>& chain) {
  return static_cast<int>(chain.size()) - 1;
}

}  // namespace

void PlayerCombat::MovementInputEvent(Vec2 v) {
  // Written so that a stick value that is not a number leaves the facing alone too.
  if (v.x > 0 || v.x < 0) currentDirection = facingFromStickX(v.x);
}

void PlayerCombat::CombatInputEvent(INPUTACTION action) {
  if (!contains(AttackStates, state()) || isDead) return;
  const bool grounded = isGrounded;

  if (action == INPUTACTION::PUNCH && grounded) {
    if (itemInRange && !currentWeapon) {
      interactWithItem();
      return;
    }
    if (currentWeapon) {
      useCurrentWeapon();
      return;
    }
  }

  if (action == INPUTACTION::PUNCH && state() != UNITSTATE::PUNCH && grounded &&
      NearbyEnemyDown()) {
    if (!GroundPunchData.animTrigger.empty())
      doAttack(GroundPunchData, UNITSTATE::GROUNDPUNCH, INPUTACTION::PUNCH);
    return;
  }

  if (resetComboChainOnChangeCombo && action != lastAttackInput) attackNum = -1;

  switch (action) {
    case INPUTACTION::PUNCH:
      punch(grounded);
      break;
    case INPUTACTION::KICK:
      kick(grounded);
      break;
    case INPUTACTION::MEGAPunch:
      megaPunch(grounded);
      break;
    default:
      break;  // NONE, JUMP, DEFEND and WEAPONATTACK start no attack here
  }
}

void PlayerCombat::punch(bool grounded) {
  if (isAttacking(state())) {
    if (state() == UNITSTATE::PUNCH && !continuePunchCombo && grounded &&
        attackNum < lastIndex(PunchCombo)) {
      continuePunchCombo = true;  // buffered: it starts when this punch is Ready
      continueKickCombo = false;
      return;
    }
  } else if (grounded) {
    attackNum = nextChainIndex(PunchCombo, continuePunchCombo);
    if (playable(PunchCombo, attackNum))
      doAttack(PunchCombo[static_cast<size_t>(attackNum)], UNITSTATE::PUNCH, INPUTACTION::PUNCH);
    return;
  }
  if (!grounded) jumpKick();
}

void PlayerCombat::kick(bool grounded) {
  if (!grounded) {
    jumpKick();
    return;
  }
  if (state() != UNITSTATE::KICK && NearbyEnemyDown()) {
    if (!GroundKickData.animTrigger.empty())
      doAttack(GroundKickData, UNITSTATE::GROUNDKICK, INPUTACTION::KICK);
    return;
  }
  if (isAttacking(state())) {
    if (state() == UNITSTATE::KICK && !continueKickCombo && attackNum < lastIndex(KickCombo)) {
      continueKickCombo = true;
      continuePunchCombo = false;
    }
    return;
  }
  attackNum = nextChainIndex(KickCombo, continueKickCombo);
  // A kick entry without a trigger still runs: state, timing and hit test, no animation.
  if (attackNum >= 0 && attackNum < static_cast<int>(KickCombo.size()))
    doAttack(KickCombo[static_cast<size_t>(attackNum)], UNITSTATE::KICK, INPUTACTION::KICK);
}

void PlayerCombat::megaPunch(bool grounded) {
  if (isAttacking(state()) || !grounded) return;
  // Always the first punch, yet the chain advances, so a following PUNCH carries on from it.
  attackNum = nextChainIndex(PunchCombo, continuePunchCombo);
  if (playable(PunchCombo, 0)) doAttack(PunchCombo[0], UNITSTATE::PUNCH, INPUTACTION::PUNCH);
}

int PlayerCombat::nextChainIndex(const std::vector<DamageObject>& chain, bool continueFlag) const {
  const bool inWindow =
      lastAttack && now() < lastAttackTime + lastAttack->duration + lastAttack->comboResetTime;
  if (inWindow && !continueFlag && attackNum < lastIndex(chain)) return attackNum + 1;
  return 0;
}

void PlayerCombat::doAttack(DamageObject& d, UNITSTATE s, INPUTACTION input) {
  if (!d.animTrigger.empty()) fireTrigger(d.animTrigger);
  setState(s);
  d.inflictor = &object();
  lastAttack = d;
  lastAttackTime = now();
  lastAttackInput = input;
  lastAttackDirection = currentDirection;
  TurnToDir(currentDirection);
  SetVelocity(Vec3::zero());  // the fighter stops at the next physics step, also in the air
  // Earlier attacks' timed Ready calls are left to fire at their own times.
  if (s != UNITSTATE::JUMPKICK) callLater("Ready", d.duration);
}

void PlayerCombat::Ready() {
  if (comboContinueOnHit && !targetHit) {
    // A miss drops the buffered step, and a later press restarts the chain.
    continuePunchCombo = false;
    continueKickCombo = false;
    lastAttackTime = 0;
  }
  if (continuePunchCombo) {
    continueChain(PunchCombo, UNITSTATE::PUNCH, INPUTACTION::PUNCH);
  } else if (continueKickCombo) {
    continueChain(KickCombo, UNITSTATE::KICK, INPUTACTION::KICK);
  } else {
    setState(UNITSTATE::IDLE);
  }
}

bool PlayerCombat::continueChain(std::vector<DamageObject>& chain, UNITSTATE s, INPUTACTION input) {
  continuePunchCombo = false;
  continueKickCombo = false;
  attackNum = attackNum < lastIndex(chain) ? attackNum + 1 : 0;
  if (!playable(chain, attackNum)) return false;  // the state stays as it is
  doAttack(chain[static_cast<size_t>(attackNum)], s, input);
  return true;
}

void PlayerCombat::jumpKick() {
  if (JumpKickData.animTrigger.empty()) return;
  doAttack(JumpKickData, UNITSTATE::JUMPKICK, INPUTACTION::KICK);
  startRoutine("JumpKickSequence", JumpKickSequence());
}

Routine PlayerCombat::JumpKickSequence() {
  setAnimatorBool("JumpKickActive", true);
  std::vector<ObjectRef> alreadyHit;
  co_await Seconds{kJumpKickStartDelay};
  // The landing (PlayerMovement) ends the kick by setting LAND.
  while (state() == UNITSTATE::JUMPKICK && lastAttack) {
    const DamageObject attack = *lastAttack;
    for (Collider* collider : attackBoxContents(attack, currentDirection)) {
      ObjectRef target = &collider->object();
      if (std::find(alreadyHit.begin(), alreadyHit.end(), target) != alreadyHit.end()) continue;
      alreadyHit.push_back(target);
      if (IDamagable<DamageObject>* receiver = findDamagable(collider->object())) {
        receiver->Hit(attack);
        shakeCamera(kHitShake);
      }
    }
    co_await NextFrame{};
  }
}

}  // namespace rs
