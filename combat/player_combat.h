// The player fighter's fists and guard. Offence: combat input becomes attacks, punches and
// kicks chain into combos, the jump kick, ground attacks on a lying opponent, item pickup,
// weapon swings and the hit test that delivers an attack. Defence: holding block, receiving
// hits, staggering, the knockdown and getting up, and dying. It sits on the fighter's root
// beside PlayerMovement, shares its UnitState and drives the model through UnitAnimator.
//
// The member functions are split by job: player_combat.cpp (start-up, frame hooks, shared
// helpers), player_combat_attacks.cpp (attack decision, combos, jump kick),
// player_combat_hit_test.cpp (hit test, facing, ground-attack target),
// player_combat_items.cpp (pickups, weapon swing and wear), player_combat_defence.cpp
// (block, hits, hit series, ground ray) and player_combat_knockdown.cpp (knockdown, death).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "combat/combat_types.h"
#include "combat/weapon.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/physics/physics.h"

namespace rs {

class UnitAnimator;
class UnitState;
class InputManager;

class PlayerCombat : public Component, public IDamagable<DamageObject> {
 public:
  PlayerCombat();

  ObjectRef weaponBone;  // hand bone that carried weapons and projectile spawn points hang under
  Ref<UnitAnimator> animator;
  Ref<UnitState> playerState;
  Ref<RigidBody> rb;
  float hitZRange = 2.0f;  // depth (world z) of every attack box
  int32_t attackNum = -1;  // index into the active combo chain
  std::vector<DamageObject> PunchCombo;
  std::vector<DamageObject> KickCombo;
  DamageObject JumpKickData;
  DamageObject GroundPunchData;
  DamageObject GroundKickData;
  std::optional<DamageObject> lastAttack;  // what the next hit test delivers
  bool blockAttacksFromBehind = false;
  bool comboContinueOnHit = true;
  bool resetComboChainOnChangeCombo = false;
  bool invulnerableDuringJump = false;
  bool canTurnWhileDefending = false;
  float hitRecoveryTime = 0.4f;       // seconds of stagger
  float hitThreshold = 0.2f;          // seconds after an unblocked hit in which hits are ignored
  float hitKnockBackForce = 1.5f;     // push of a blocked hit
  float GroundAttackDistance = 1.5f;  // reach of ground attacks, exclusive
  int32_t knockdownHitCount = 3;
  float KnockdownTimeout = 0;         // seconds lying before standing up
  float KnockdownUpForce = 5.0f;      // units/s upward at a knockdown
  float KnockbackForce = 4.0f;        // units/s away from the attacker at a knockdown
  float KnockdownStandUpTime = 0.8f;  // seconds
  std::string knockdownVoiceSFX;
  std::string hitVoiceSFX;
  std::string DeathVoiceSFX;
  std::string defenceHitSFX;
  DIRECTION currentDirection = static_cast<DIRECTION>(0);
  ObjectRef itemInRange;
  std::optional<Weapon> currentWeapon;
  bool continuePunchCombo = false;
  bool continueKickCombo = false;
  float lastAttackTime = 0;  // game seconds
  bool targetHit = false;
  int32_t hitKnockDownCount = 0;
  int32_t hitKnockDownResetTime = 2;  // seconds
  float LastHitTime = 0;              // game seconds
  bool isDead = false;
  int32_t EnemyLayer = 0;
  int32_t DestroyableObjectLayer = 0;
  int32_t EnvironmentLayer = 0;
  LayerMask HitLayerMask;
  bool isGrounded = false;
  Vec3 fixedVelocity;
  bool updateVelocity = false;
  Ref<InputManager> inputManager;
  INPUTACTION lastAttackInput = INPUTACTION::NONE;
  DIRECTION lastAttackDirection = static_cast<DIRECTION>(0);
  StateSet AttackStates;
  StateSet HitableStates;
  StateSet DefendStates;

  // The push of an ordinary hit; the same for every fighter, unlike hitKnockBackForce.
  static constexpr float kHitPushForce = 1.5f;
  static constexpr float kHitShake = 0.1f;
  static constexpr float kKnockdownLandShake = 0.3f;
  static constexpr float kPickupDuration = 0.3f;
  static constexpr float kPickupGrabDelay = 0.2f;
  static constexpr float kJumpKickStartDelay = 0.1f;
  static constexpr float kSoundHeight = 1.0f;
  static constexpr double kFailScreenFirstWait = 2.0;
  static constexpr double kFailScreenSecondWait = 1.3;

  // ---- hooks (player_combat.cpp)
  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;
  void onFrameEnd() override;
  // The frame's bookkeeping (the ground flag, then the defend polling), once a frame: at the
  // frame update, or earlier when the frame's movement input reaches PlayerMovement first, so
  // that the state the movement sets is the one the frame ends with.
  void BeginFrame();

  // ---- offence (player_combat_attacks.cpp)
  void MovementInputEvent(Vec2 v);
  void CombatInputEvent(INPUTACTION action);
  void doAttack(DamageObject& d, UNITSTATE state, INPUTACTION input);
  void Ready();
  void TurnToDir(DIRECTION d);
  void SetVelocity(Vec3 v);
  Routine JumpKickSequence();

  // ---- hit test (player_combat_hit_test.cpp)
  void CheckForHit();
  bool NearbyEnemyDown();
  bool isFacingTarget(ObjectRef g) const;

  // ---- items (player_combat_items.cpp)
  void ItemInRange(ObjectRef item);
  void ItemOutOfRange(ObjectRef item);
  void interactWithItem();
  void pickupItem();
  void equipWeapon(Weapon w);
  void useCurrentWeapon();
  Weapon* GetCurrentWeapon() { return currentWeapon ? &*currentWeapon : nullptr; }
  Routine WeaponRemoval(float delay);

  // ---- defence (player_combat_defence.cpp)
  void Defend(bool on);
  void Hit(DamageObject d) override;
  void Defend(const DamageObject& d);
  void UpdateHitCounter();
  bool IsGrounded();

  // ---- knockdown and death (player_combat_knockdown.cpp)
  Routine KnockDownSequence(ObjectRef inflictor);
  void Death();
  Routine ReStartLevel();

  // Optional records as JSON (null for none), for data files and the driver.
  Json lastAttackJson() const;
  void setLastAttackJson(Json j);
  Json currentWeaponJson() const;
  void setCurrentWeaponJson(Json j);

 private:
  UNITSTATE state() const;
  void setState(UNITSTATE s);
  void fireTrigger(const std::string& name);
  void setAnimatorBool(const std::string& name, bool value);
  // Plays at the root's position raised by kSoundHeight; nothing for an empty name.
  void playRaised(const std::string& name);
  void shakeCamera(float intensity);
  float now() const;
  uint64_t begunFrame_ = ~uint64_t{0};  // the frame count BeginFrame last ran in

  // attacks
  void punch(bool grounded);
  void kick(bool grounded);
  void megaPunch(bool grounded);
  void jumpKick();
  int nextChainIndex(const std::vector<DamageObject>& chain, bool continueFlag) const;
  bool continueChain(std::vector<DamageObject>& chain, UNITSTATE state, INPUTACTION input);

  // hit test: the attack box of `d` reaching along `facing`
  std::vector<Collider*> attackBoxContents(const DamageObject& d, DIRECTION facing) const;
  // items
  void removeCurrentWeapon();
};

}  // namespace rs
