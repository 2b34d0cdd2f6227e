/*
 * Starts the fighter up and runs its frame. Input events arrive while the component is enabled;
 * BeginFrame refreshes the ground flag before it polls the block key, because blocking depends on
 * that flag. Velocity changes wait in a pair of fields until onPhysicsStep gives them to the body,
 * and onFrameEnd carries the model's root motion over to the root. The fighter's state lives in a
 * separate UnitState, reached through small helpers that tolerate a missing component.
 */
#include "combat/player_combat.h"

#include "combat/fighter_facing.h"
#include "combat/global_audio_player.h"
#include "combat/input_manager.h"
#include "combat/match_hooks.h"
#include "combat/pending_velocity.h"
#include "combat/unit_animator.h"
#include "combat/unit_state.h"
#include "platform/animation/state_machine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

// AttackStates gates CombatInputEvent, and DefendStates gates the block polling in BeginFrame.
// JUMPING is an attack state because the jump kick starts from it; JUMPKICK is not, so a running
// jump kick takes no further combat input.
PlayerCombat::PlayerCombat()
    : AttackStates{UNITSTATE::IDLE,  UNITSTATE::WALK, UNITSTATE::JUMPING,
                   UNITSTATE::PUNCH, UNITSTATE::KICK, UNITSTATE::DEFEND},
      HitableStates{UNITSTATE::DEFEND,     UNITSTATE::HIT,        UNITSTATE::IDLE,  UNITSTATE::LAND,
                    UNITSTATE::PUNCH,      UNITSTATE::KICK,       UNITSTATE::THROW, UNITSTATE::WALK,
                    UNITSTATE::GROUNDKICK, UNITSTATE::GROUNDPUNCH},
      DefendStates{UNITSTATE::IDLE, UNITSTATE::DEFEND, UNITSTATE::WALK} {}

void PlayerCombat::onEnable() {
  InputManager::onCombatInputEvent.subscribe(this, &PlayerCombat::CombatInputEvent);
  InputManager::onInputEvent.subscribe(this, &PlayerCombat::MovementInputEvent);
}

// Must mirror onEnable pair for pair, or a disabled fighter would go on receiving input.
void PlayerCombat::onDisable() {
  InputManager::onCombatInputEvent.unsubscribe(this, &PlayerCombat::CombatInputEvent);
  InputManager::onInputEvent.unsubscribe(this, &PlayerCombat::MovementInputEvent);
}

void PlayerCombat::onStart() {
  animator = object().getComponentInChildren<UnitAnimator>();
  playerState = getComponent<UnitState>();
  rb = getComponent<RigidBody>();
  inputManager = world().findComponent<InputManager>();

  EnemyLayer = Physics::nameToLayer("Enemy");
  DestroyableObjectLayer = Physics::nameToLayer("DestroyableObject");
  EnvironmentLayer = Physics::nameToLayer("Environment");
  // The environment layer stays out of this mask and is kept in its own field.
  HitLayerMask = layerBit(EnemyLayer) | layerBit(DestroyableObjectLayer);

  const std::string& name = object().name();
  // A missing component is logged but does not stop the start-up; the code below tests each handle
  // before using it.
  if (!animator) logError("No player animator found inside " + name);
  if (!playerState) logError("No playerState component found on " + name);
  if (!rb) logError("No rigidbody component found on " + name);

  // Decided here and not in the constructor, because invulnerableDuringJump is a registered field
  // that can only be set once the object exists.
  if (!invulnerableDuringJump) {
    HitableStates.push_back(UNITSTATE::JUMPING);
    HitableStates.push_back(UNITSTATE::JUMPKICK);
  }
}

void PlayerCombat::onFrame() {
  BeginFrame();
}

void PlayerCombat::BeginFrame() {
  const uint64_t frame = world().clock().frameCount;
  // A second call in the same frame does nothing, so a state set by movement after the first call
  // is not put back to IDLE. begunFrame_ starts with all bits set, which lets frame 0 run too.
  if (frame == begunFrame_) return;
  begunFrame_ = frame;
  // Without an animator the flag keeps its last value; at its initial false, the block key is
  // never polled.
  if (animator && animator->animator) isGrounded = animator->animator->GetBool("isGrounded");
  // Defend polling: a grounded fighter that is not blocking is put back to IDLE every frame
  // while it stands or walks; the movement code, which acts on the frame's input after this,
  // sets WALK again while the stick is pushed.
  if (isDead || !isGrounded) return;
  // A fighter in PUNCH, for instance, is outside DefendStates, so the polling cannot overwrite a
  // running attack with a block or IDLE.
  if (contains(DefendStates, state())) Defend(InputManager::isDefendKeyDown());
}

void PlayerCombat::onPhysicsStep() {
  // Without a body the request stays waiting and updateVelocity stays true.
  if (rb) handOverVelocity(fixedVelocity, updateVelocity, *rb);
}

void PlayerCombat::onFrameEnd() {
  // Root motion: keep the model centred on the root while its clips move it.
  if (!animator || !animator->animator || !animator->animator->applyRootMotion) return;
  Transform& model = animator->transform();
  const Vec3 p = model.localPosition();
  if (p == Vec3::zero()) return;
  // The offset is read before this reset and cleared so that the next frame does not apply it
  // again.
  model.setLocalPosition(Vec3::zero());
  // The sign follows the facing: with p = (0.2, 0, 0), a direction value of 1 passes (-0.2, 0, 0)
  // and a value of -1 passes (0.2, 0, 0).
  transform().translate(p * -directionValue(currentDirection));
}

UNITSTATE PlayerCombat::state() const {
  // Without a UnitState the fighter always reads as IDLE, which is in AttackStates, so attacks
  // still start although setState records nothing.
  return playerState ? playerState->currentState : UNITSTATE::IDLE;
}

void PlayerCombat::setState(UNITSTATE s) {
  if (playerState) playerState->currentState = s;
}

void PlayerCombat::fireTrigger(const std::string& name) {
  if (animator) animator->SetAnimatorTrigger(name);
}

void PlayerCombat::setAnimatorBool(const std::string& name, bool value) {
  if (animator) animator->SetAnimatorBool(name, value);
}

void PlayerCombat::playRaised(const std::string& name) {
  if (name.empty()) return;
  GlobalAudioPlayer::PlaySFXAtPosition(name, transform().position() + Vec3{0, kSoundHeight, 0});
}

void PlayerCombat::shakeCamera(float intensity) {
  HitFeedback::shake.call(intensity);
}

float PlayerCombat::now() const {
  // Narrowed to float like lastAttackTime and LastHitTime, which hold times on the same clock.
  return static_cast<float>(world().time());
}

void PlayerCombat::TurnToDir(DIRECTION d) {
  // Turns the root only and leaves currentDirection alone; doAttack passes that field in to bring
  // the two together.
  transform().setRotation(playerFacingRotation(d, transform().rotation()));
}

void PlayerCombat::SetVelocity(Vec3 v) {
  // One slot, not a queue: a second call before the next physics step replaces the first. doAttack
  // relies on this to stop the fighter with a zero velocity.
  requestVelocity(fixedVelocity, updateVelocity, v);
}

Json PlayerCombat::lastAttackJson() const {
  return lastAttack ? toJson(*lastAttack) : Json(nullptr);
}

void PlayerCombat::setLastAttackJson(Json j) {
  if (j.is_null()) {
    lastAttack.reset();
    return;
  }
  // Works on a copy of the present record, or on a default one if there is none. Fields the
  // conversion leaves untouched keep their values, and an exception in it leaves lastAttack
  // unchanged.
  DamageObject d = lastAttack.value_or(DamageObject{});
  Convert<DamageObject>::fromJson(j, d);
  lastAttack = d;
}

Json PlayerCombat::currentWeaponJson() const {
  return currentWeapon ? toJson(*currentWeapon) : Json(nullptr);
}

void PlayerCombat::setCurrentWeaponJson(Json j) {
  // Null empties the hand, after which a grounded PUNCH can pick up an item in range again; with a
  // weapon set, the same input swings it.
  if (j.is_null()) {
    currentWeapon.reset();
    return;
  }
  Weapon w = currentWeapon.value_or(Weapon{});
  Convert<Weapon>::fromJson(j, w);
  currentWeapon = w;
}

namespace {
void registerPlayerCombatTypes() {
  using PC = PlayerCombat;
  // doAttack passes the string "Ready" to callLater, so that name must change in both places.
  // Defend has two overloads, and the cast selects the one taking a bool. The two optional records
  // go through JSON accessors, and the GetCurrentWeapon operation is bound to one of these: it
  // yields JSON or null, unlike the member function of that name, which returns a pointer.
  registerComponent<PC>("PlayerCombat")
      .field<&PC::weaponBone>()
      .field<&PC::animator>()
      .field<&PC::playerState>()
      .field<&PC::rb>()
      .field<&PC::hitZRange>()
      .field<&PC::attackNum>()
      .field<&PC::PunchCombo>()
      .field<&PC::KickCombo>()
      .field<&PC::JumpKickData>()
      .field<&PC::GroundPunchData>()
      .field<&PC::GroundKickData>()
      .property("lastAttack", &PC::lastAttackJson, &PC::setLastAttackJson)
      .field<&PC::blockAttacksFromBehind>()
      .field<&PC::comboContinueOnHit>()
      .field<&PC::resetComboChainOnChangeCombo>()
      .field<&PC::invulnerableDuringJump>()
      .field<&PC::canTurnWhileDefending>()
      .field<&PC::hitRecoveryTime>()
      .field<&PC::hitThreshold>()
      .field<&PC::hitKnockBackForce>()
      .field<&PC::GroundAttackDistance>()
      .field<&PC::knockdownHitCount>()
      .field<&PC::KnockdownTimeout>()
      .field<&PC::KnockdownUpForce>()
      .field<&PC::KnockbackForce>()
      .field<&PC::KnockdownStandUpTime>()
      .field<&PC::knockdownVoiceSFX>()
      .field<&PC::hitVoiceSFX>()
      .field<&PC::DeathVoiceSFX>()
      .field<&PC::defenceHitSFX>()
      .field<&PC::currentDirection>()
      .field<&PC::itemInRange>()
      .property("currentWeapon", &PC::currentWeaponJson, &PC::setCurrentWeaponJson)
      .field<&PC::continuePunchCombo>()
      .field<&PC::continueKickCombo>()
      .field<&PC::lastAttackTime>()
      .field<&PC::targetHit>()
      .field<&PC::hitKnockDownCount>()
      .field<&PC::hitKnockDownResetTime>()
      .field<&PC::LastHitTime>()
      .field<&PC::isDead>()
      .field<&PC::EnemyLayer>()
      .field<&PC::DestroyableObjectLayer>()
      .field<&PC::EnvironmentLayer>()
      .field<&PC::HitLayerMask>()
      .field<&PC::isGrounded>()
      .field<&PC::fixedVelocity>()
      .field<&PC::updateVelocity>()
      .field<&PC::inputManager>()
      .field<&PC::lastAttackInput>()
      .field<&PC::lastAttackDirection>()
      .field<&PC::AttackStates>()
      .field<&PC::HitableStates>()
      .field<&PC::DefendStates>()
      .op("MovementInputEvent", &PC::MovementInputEvent)
      .op("CombatInputEvent", &PC::CombatInputEvent)
      .op("doAttack", &PC::doAttack)
      .op("Ready", &PC::Ready)
      .op("CheckForHit", &PC::CheckForHit)
      .op("NearbyEnemyDown", &PC::NearbyEnemyDown)
      .op("isFacingTarget", &PC::isFacingTarget)
      .op("TurnToDir", &PC::TurnToDir)
      .op("SetVelocity", &PC::SetVelocity)
      .op("ItemInRange", &PC::ItemInRange)
      .op("ItemOutOfRange", &PC::ItemOutOfRange)
      .op("interactWithItem", &PC::interactWithItem)
      .op("pickupItem", &PC::pickupItem)
      .op("equipWeapon", &PC::equipWeapon)
      .op("useCurrentWeapon", &PC::useCurrentWeapon)
      .op("GetCurrentWeapon", &PC::currentWeaponJson)
      .op("Defend", static_cast<void (PC::*)(bool)>(&PC::Defend))
      .op("Hit", &PC::Hit)
      .op("UpdateHitCounter", &PC::UpdateHitCounter)
      .op("IsGrounded", &PC::IsGrounded)
      .op("Death", &PC::Death);
}
}  // namespace
RS_REGISTER_TYPES(registerPlayerCombatTypes);

}  // namespace rs
