// EnemyActions: start-up, recovery, names, target choice, removal, and the type's registration.
#include "opponents/enemy_actions.h"

#include "combat/health_system.h"
#include "combat/match_hooks.h"
#include "combat/unit_animator.h"
#include "opponents/enemy_manager.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace rs {

// Hit tests HitableStates first and defendableStates second, so a state must be in both for a
// block to be possible. KNOCKDOWN, GROUNDHIT and DEATH are in neither: an opponent in the air or
// already taking a ground hit ignores further blows. KNOCKDOWNGROUNDED is hitable but not
// defendable, and Hit lets only ground attacks through there.
EnemyActions::EnemyActions()
    : NoMovementStates{UNITSTATE::DEATH,
                       UNITSTATE::ATTACK,
                       UNITSTATE::DEFEND,
                       UNITSTATE::GROUNDHIT,
                       UNITSTATE::HIT,
                       UNITSTATE::IDLE,
                       UNITSTATE::KNOCKDOWNGROUNDED,
                       UNITSTATE::STANDUP},
      HitableStates{UNITSTATE::ATTACK,  UNITSTATE::DEFEND, UNITSTATE::HIT,
                    UNITSTATE::IDLE,    UNITSTATE::KICK,   UNITSTATE::PUNCH,
                    UNITSTATE::STANDUP, UNITSTATE::WALK,   UNITSTATE::KNOCKDOWNGROUNDED},
      defendableStates{UNITSTATE::IDLE, UNITSTATE::WALK, UNITSTATE::DEFEND} {}

// Prepares the opponent's settings for the match. A target that is already set is kept; otherwise
// the mode decides how one is looked for, so the royal rumble flag has to be settled first.
void EnemyActions::OnStart() {
  if (currentGameMode() == GameMode::RoyalRumble) IsRoyalRumble = true;
  // The upper bound is exclusive, giving 10 to 69. TagSwap compares hit points with this: after a
  // draw of 40, an opponent with 41 left stays in and one with 40 asks to be tagged out.
  randValue = world().random().range(10, 70);
  if (pickARandomName) enemyName = GetRandomName();
  if (!target && !IsRoyalRumble) target = taggedPlayer();
  // In a royal rumble the nearest object whose tag contains "Player" within the search radius is
  // taken instead of the first tagged one. With nobody in reach the target stays unset.
  if (IsRoyalRumble && !target) {
    std::vector<ObjectRef> players = playersAround(kRoyalRumbleSearchRadius, false);
    if (!players.empty()) target = GetClosestEnemy(players);
  }
  EnemyManager::getActiveEnemies();
  if (canDefendDuringAttack) defendableStates.push_back(UNITSTATE::ATTACK);
  // Assigned rather than added to, so a mask set earlier is replaced; the two flags then widen it.
  // CheckForHit passes this mask to the attack box, so the flags must be set before OnStart to
  // have an effect.
  HitLayerMask = layerBit(Physics::nameToLayer("Player"));
  if (canHitEnemies) HitLayerMask |= layerBit(Physics::nameToLayer("Enemy"));
  if (canHitDestroyableObjects) HitLayerMask |= layerBit(Physics::nameToLayer("DestroyableObject"));
}

// Ends an attack, a stagger or a stand-up, mostly as a delayed call. It does not look at the
// current state, so whatever starts a new action must first cancel a pending Ready, as ATTACK and
// Hit do, or that action would be cut short.
void EnemyActions::Ready() {
  enemyState = UNITSTATE::IDLE;
  setAnimTrigger("Idle");
  setAnimFloat("MovementSpeed", 0);
  Move(Vec3::zero(), 0);
}

// Scales the current values in place, so each further call compounds: a walkSpeed of 1.95 can
// reach 2.34 after one call and about 2.81 after two. From its default of 1.2 s, attackInterval
// lands between 0.84 and 1.8 s. A KnockdownTimeout of 0 stays 0.
void EnemyActions::SetRandomValues() {
  Random& r = world().random();
  walkSpeed *= r.range(0.8f, 1.2f);
  walkBackwardSpeed *= r.range(0.8f, 1.2f);
  attackInterval *= r.range(0.7f, 1.5f);
  KnockdownTimeout *= r.range(0.7f, 1.5f);
  KnockdownUpForce *= r.range(0.8f, 1.2f);
  KnockbackForce *= r.range(0.7f, 1.5f);
}

// Splits the list at line breaks and draws pieces until one is not empty. Without a list, or when
// no draw finds a name, the result is an empty string.
std::string EnemyActions::GetRandomName() {
  if (!enemyNamesList) {
    log("no list of names was found, please create 'EnemyNames.txt' that contains a list of "
        "enemy names and put it in the 'Resources' folder.");
    return "";
  }
  // Every line break splits, so "\r\n" leaves an empty piece between the two names; the
  // draws below skip such pieces.
  std::vector<std::string> pieces(1);
  for (char c : enemyNamesList.text) {
    if (c == '\n' || c == '\r')
      pieces.emplace_back();
    else
      pieces.back() += c;
  }
  // The cap ends the loop for a text of nothing but line breaks. `pieces` starts with one element,
  // so the range to draw from is never empty, even for an empty text.
  constexpr int kMaxDraws = 100;
  std::string name;
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    name = pieces[world().random().range(0, static_cast<int>(pieces.size()))];
    if (!name.empty()) break;
  }
  return name;
}

// Compares straight-line distances, height included, and skips candidates whose object is gone.
// The result is an unset reference when none is left.
ObjectRef EnemyActions::GetClosestEnemy(const std::vector<ObjectRef>& candidates) const {
  ObjectRef closest;
  float best = 0;
  const Vec3 here = position();
  for (const ObjectRef& candidate : candidates) {
    Object* o = candidate.get();
    if (!o) continue;
    const float d = (o->transform().position() - here).length();
    // The first live candidate is taken whatever its distance, since `best` means nothing until
    // then. The strict comparison keeps the earlier one on a tie: distances 5, 3, 3 give the
    // second.
    if (!closest || d < best) {
      closest = candidate;
      best = d;
    }
  }
  return closest;
}

// Only announces the defeat; the object is not removed here. UIManager::LevelComplete is among the
// subscribers while a manager is enabled.
void EnemyActions::DestroyUnit() {
  if (!OnUnitDestroy.empty()) OnUnitDestroy.raise(ObjectRef(&object()));
}

// ---- helpers shared by the body's files

float EnemyActions::now() const {
  return static_cast<float>(world().time());
}

Vec3 EnemyActions::position() const {
  return transform().position();
}

UnitAnimator* EnemyActions::unitAnimator() const {
  return animator.get();
}

// Looked up on each call and may be null, so Hit and TagSwap test it before use.
HealthSystem* EnemyActions::health() const {
  return getComponent<HealthSystem>();
}

Object* EnemyActions::taggedPlayer() {
  return rs::world().findWithTag("Player");
}

// Adds one entry per collider, so a body with several can appear more than once, which does not
// change GetClosestEnemy's choice.
std::vector<ObjectRef> EnemyActions::playersAround(float radius, bool logged) const {
  std::vector<ObjectRef> players;
  for (Collider* c : Physics::overlapSphere(position(), radius, kAllLayers)) {
    Object& o = c->object();
    if (logged) log("Hitted Objects" + o.tag());
    // A substring test, so a tag such as "Player2" counts as well, unlike in taggedPlayer. The
    // opponent leaves itself out because its own tag may contain the word and it would be its own
    // nearest target.
    if (o.tag().find("Player") == std::string::npos || &o == &object()) continue;
    if (logged) log("Hitted Player Or Enemy Objects" + o.tag());
    players.push_back(ObjectRef(&o));
  }
  return players;
}

void EnemyActions::setAnimFloat(const char* name, float value) {
  // Without an animator the call is dropped, so the state logic still runs for an opponent with no
  // animation.
  if (UnitAnimator* a = unitAnimator()) a->SetAnimatorFloat(name, value);
}

void EnemyActions::setAnimTrigger(const std::string& name) {
  if (UnitAnimator* a = unitAnimator()) a->SetAnimatorTrigger(name);
}

namespace {

void registerEnemyActions() {
  using E = EnemyActions;
  // Delayed calls use these names as plain strings, for example callLater("Ready") and
  // callLater("TagSwap"), so a renamed operation needs the same change there, which the compiler
  // will not point out.
  registerComponent<EnemyActions>("EnemyActions")
      .field<&E::target>()
      .field<&E::animator>()
      .field<&E::GFX>()
      .field<&E::rb>()
      .field<&E::capsule>()
      .field<&E::AttackList>()
      .field<&E::PickRandomAttack>()
      .field<&E::hitZRange>()
      .field<&E::defendChance>()
      .field<&E::hitRecoveryTime>()
      .field<&E::standUpTime>()
      .field<&E::canDefendDuringAttack>()
      .field<&E::AttackPlayerAirborne>()
      .field<&E::lastAttack>()
      .field<&E::AttackCounter>()
      .field<&E::canHitEnemies>()
      .field<&E::canHitDestroyableObjects>()
      .field<&E::lastAttackTime>()
      .field<&E::pickARandomName>()
      .field<&E::enemyNamesList>()
      .field<&E::enemyName>()
      .field<&E::attackRangeDistance>()
      .field<&E::closeRangeDistance>()
      .field<&E::midRangeDistance>()
      .field<&E::farRangeDistance>()
      .field<&E::RangeMarging>()
      .field<&E::walkSpeed>()
      .field<&E::walkBackwardSpeed>()
      .field<&E::sightDistance>()
      .field<&E::attackInterval>()
      .field<&E::rotationSpeed>()
      .field<&E::lookaheadDistance>()
      .field<&E::ignoreCliffs>()
      .field<&E::KnockdownTimeout>()
      .field<&E::KnockdownUpForce>()
      .field<&E::KnockbackForce>()
      .field<&E::HitLayerMask>()
      .field<&E::CollisionLayer>()
      .field<&E::randomizeValues>()
      .field<&E::zSpreadMultiplier>()
      .field<&E::range>()
      .field<&E::enemyTactic>()
      .field<&E::enemyState>()
      .field<&E::currentDirection>()
      .field<&E::targetSpotted>()
      .field<&E::cliffSpotted>()
      .field<&E::wallspotted>()
      .field<&E::isGrounded>()
      .field<&E::isDead>()
      .field<&E::moveDirection>()
      .field<&E::distance>()
      .field<&E::fixedVelocity>()
      .field<&E::updateVelocity>()
      .field<&E::tagShift>()
      .field<&E::randValue>()
      .field<&E::IsRoyalRumble>()
      .field<&E::NoMovementStates>()
      .field<&E::HitableStates>()
      .field<&E::ZSpread>()
      .field<&E::distanceToTarget>()
      .field<&E::defendableStates>()
      .op("OnStart", &E::OnStart)
      .op("OnPhysicsStep", &E::OnPhysicsStep)
      .op("OnFrameEnd", &E::OnFrameEnd)
      .op("SetVelocity", &E::SetVelocity)
      .op("Move", &E::Move)
      .op("WalkTo", &E::WalkTo)
      .op("LookAtTarget", &E::LookAtTarget)
      .op("TurnToDir", &E::TurnToDir)
      .op("ATTACK", &E::ATTACK)
      .op("CheckForHit", &E::CheckForHit)
      .op("Hit", &E::Hit)
      .op("Defend", &E::Defend)
      .op("KnockDownSequence", &E::KnockDownSequence)
      .op("GroundHit", &E::GroundHit)
      .op("Ready", &E::Ready)
      .op("TagSwap", &E::TagSwap)
      .op("ShowHitEffectAtPosition", &E::ShowHitEffectAtPosition)
      .op("IsGrounded", &E::IsGrounded)
      .op("WallSpotted", &E::WallSpotted)
      .op("PitfallSpotted", &E::PitfallSpotted)
      .op("SetRandomValues", &E::SetRandomValues)
      .op("GetRandomName", &E::GetRandomName)
      .op("GetClosestEnemy", &E::GetClosestEnemy)
      .op("DestroyUnit", &E::DestroyUnit);
}

}  // namespace

RS_REGISTER_TYPES(registerEnemyActions);

namespace {
// The event is static, so its subscribers would otherwise carry over a reset of the process state
// and be called for defeats in the next run.
void resetUnitEvents() {
  EnemyActions::OnUnitDestroy.clear();
}
}  // namespace
RS_PROCESS_STATE_RESET(resetUnitEvents);

}  // namespace rs
