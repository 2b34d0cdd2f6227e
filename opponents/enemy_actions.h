// The body of a computer-controlled opponent: everything it can do, without deciding when.
// It walks towards or away from its target in the ring plane, turns to face it, runs attacks
// from its list and delivers them through its hit box, reacts to being hit (block, stagger,
// knockdown, a hit while lying), returns to idle and announces its defeat. The decision loop
// that calls all this every frame is EnemyAI, which derives from it.
//
// Velocities are never written to the body outside a physics step: Move and the routines put
// one in `fixedVelocity` with `updateVelocity`, and OnPhysicsStep hands it over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "combat/combat_types.h"
#include "combat/text_asset.h"
#include "opponents/enemy_tactics.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/physics/physics_layers.h"

namespace rs {

class CapsuleCollider;
class HealthSystem;
class RigidBody;
class Routine;
class UnitAnimator;

class EnemyActions : public Component, public IDamagable<DamageObject> {
 public:
  EnemyActions();

  ObjectRef target;
  Ref<UnitAnimator> animator;
  ObjectRef GFX;
  Ref<RigidBody> rb;
  Ref<CapsuleCollider> capsule;
  std::vector<DamageObject> AttackList;
  bool PickRandomAttack = false;
  float hitZRange = 2.0f;        // depth of the attack box and of the attack range band
  float defendChance = 0;        // percent
  float hitRecoveryTime = 0.4f;  // seconds of stagger after a normal hit
  float standUpTime = 1.1f;      // seconds from the stand-up trigger to Ready
  bool canDefendDuringAttack = false;
  bool AttackPlayerAirborne = false;
  DamageObject lastAttack;
  int32_t AttackCounter = 0;
  bool canHitEnemies = false;
  bool canHitDestroyableObjects = false;
  float lastAttackTime = 0;  // game time of the last attack start or hit taken
  bool pickARandomName = false;
  TextAsset enemyNamesList;
  std::string enemyName;
  float attackRangeDistance = 1.4f;
  float closeRangeDistance = 2.0f;
  float midRangeDistance = 3.0f;
  float farRangeDistance = 4.5f;
  float RangeMarging = 1.0f;
  float walkSpeed = 1.95f;  // units per second
  float walkBackwardSpeed = 1.2f;
  float sightDistance = 10.0f;
  float attackInterval = 1.2f;  // seconds
  float rotationSpeed = 15.0f;  // radians per second
  float lookaheadDistance = 0;
  bool ignoreCliffs = false;
  float KnockdownTimeout = 0;     // seconds lying before standing up
  float KnockdownUpForce = 5.0f;  // units per second upwards at launch
  float KnockbackForce = 4.0f;    // units per second backwards at launch; push of a hit
  LayerMask HitLayerMask;
  LayerMask CollisionLayer;  // ground and walls
  bool randomizeValues = true;
  float zSpreadMultiplier = 2.0f;
  RANGE range = RANGE::ATTACKRANGE;
  ENEMYTACTIC enemyTactic = ENEMYTACTIC::ENGAGE;
  UNITSTATE enemyState = UNITSTATE::IDLE;
  DIRECTION currentDirection{};  // 0 until first set
  bool targetSpotted = false;
  bool cliffSpotted = false;
  bool wallspotted = false;
  bool isGrounded = false;
  bool isDead = false;
  Vec3 moveDirection;
  float distance = 0;
  Vec3 fixedVelocity;
  bool updateVelocity = false;
  bool tagShift = false;
  int32_t randValue = 0;  // hit points at or below which a hurt opponent asks to tag out
  bool IsRoyalRumble = false;
  StateSet NoMovementStates;
  StateSet HitableStates;
  float ZSpread = 0;
  Vec3 distanceToTarget;
  StateSet defendableStates;

  // Raised with a defeated opponent's object.
  using UnitEventHandler = Event<ObjectRef>;
  static inline UnitEventHandler OnUnitDestroy;

  // ---- life and motion (enemy_actions.cpp, enemy_actions_movement.cpp)
  void OnStart();
  void OnPhysicsStep();
  void OnFrameEnd();
  void SetVelocity(Vec3 v);
  void Move(Vec3 direction, float speed);
  void WalkTo(float proximityRange, float movementMargin);
  void LookAtTarget(ObjectRef t);
  void TurnToDir(DIRECTION d);
  bool IsGrounded();
  bool WallSpotted();
  bool PitfallSpotted();
  void Ready();
  void SetRandomValues();
  std::string GetRandomName();
  ObjectRef GetClosestEnemy(const std::vector<ObjectRef>& candidates) const;
  void DestroyUnit();

  // ---- attacking (enemy_actions_attack.cpp)
  void ATTACK();
  void CheckForHit();

  // ---- being hit (enemy_actions_hit.cpp)
  void Hit(DamageObject d) override;
  void Defend();
  void ShowHitEffectAtPosition(Vec3 p);
  // Start the routines of the same names (stopped by the next accepted hit).
  void KnockDownSequence(ObjectRef inflictor);
  void GroundHit();
  void TagSwap();

  static constexpr float kRoyalRumbleSearchRadius = 10.0f;
  static constexpr const char* kHitEffectTemplate = "HitEffect";

 protected:
  float now() const;
  Vec3 position() const;
  UnitAnimator* unitAnimator() const;
  HealthSystem* health() const;
  // The object tagged "Player" (first found), or nullptr.
  static Object* taggedPlayer();
  // Every other object within `radius` whose tag contains "Player"; `logged` echoes the
  // diagnostics the decision loop prints while it searches.
  std::vector<ObjectRef> playersAround(float radius, bool logged) const;
  void setAnimFloat(const char* name, float value);
  void setAnimTrigger(const std::string& name);

  Routine knockDownRoutine(ObjectRef inflictor);
  Routine groundHitRoutine();
};

}  // namespace rs
