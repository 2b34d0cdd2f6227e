/*
 * Builds the bot's picture of one moment in the ring by reading components straight off the scene.
 * Its own fighter is read first, because the fighter's position then decides which pickups lie
 * behind a closed wave area. A component the fighter lacks leaves the defaults of its view in
 * place. Nothing is kept between calls: each view holds copied values and object ids, with no
 * pointers into the world.
 */
#include "autoplay/ring_view.h"

#include <algorithm>

#include "combat/health_pickup.h"
#include "combat/health_system.h"
#include "combat/player_combat.h"
#include "combat/player_movement.h"
#include "combat/unit_state.h"
#include "combat/weapon_pickup.h"
#include "match/game_tag_manager.h"
#include "opponents/area_collider_trigger.h"
#include "opponents/enemy_actions.h"
#include "opponents/enemy_wave_system.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/shape_colliders.h"

namespace rs {
namespace {

// Without a HealthSystem, or with a maximum of zero or less, the object counts as full, which also
// avoids dividing by zero. Both values become floats first, so 30 of 120 gives 0.25 and not an
// integer 0.
float healthOf(const Object& o) {
  const auto* hp = o.getComponent<HealthSystem>();
  if (!hp || hp->MaxHp <= 0) return 1;
  return std::clamp(static_cast<float>(hp->CurrentHp) / static_cast<float>(hp->MaxHp), 0.0f, 1.0f);
}

// A player fighter facing d looks along world -z·d; a turn passes through side-on.
int facingOf(const Object& fighter) {
  const float z = fighter.transform().forward().z;
  constexpr float kSideOn = 0.1f;
  // A forward z of -0.9 gives +1, 0.9 gives -1, and 0.05, in the middle of a turn, gives 0.
  return z < -kSideOn ? 1 : z > kSideOn ? -1 : 0;
}

// A weapon in hand takes precedence over the first punch. With collDistance 0.75 and CollSize 1
// the blow covers 0.25 to 1.25; a missing blow or a size of zero keeps the default reach.
void readReach(const PlayerCombat& combat, OwnFighterView& self) {
  const DamageObject* first = nullptr;
  if (combat.currentWeapon)
    first = &combat.currentWeapon->damageObject;
  else if (!combat.PunchCombo.empty())
    first = &combat.PunchCombo.front();
  if (first && first->CollSize > 0) {
    // A box wider than twice its distance starts behind the fighter, so the near edge stops at 0.
    self.reachNear = std::max(0.0f, first->collDistance - first->CollSize / 2);
    self.reachFar = first->collDistance + first->CollSize / 2;
  }
  self.depthReach = combat.hitZRange / 2;
  self.groundReach = combat.GroundAttackDistance;
}

OwnFighterView lookAtSelf(const Object& fighter) {
  OwnFighterView self;
  self.position = fighter.transform().position();
  self.facing = facingOf(fighter);
  self.health = healthOf(fighter);
  if (const auto* state = fighter.getComponent<UnitState>()) self.state = state->currentState;
  if (const auto* combat = fighter.getComponent<PlayerCombat>()) {
    self.dead = combat->isDead;
    self.carriesWeapon = combat->currentWeapon.has_value();
    self.itemInReach = static_cast<bool>(combat->itemInRange);
    readReach(*combat, self);
  }
  if (const auto* movement = fighter.getComponent<PlayerMovement>()) {
    self.dead = self.dead || movement->isDead;
    self.airborne = movement->jumpInProgress;
  }
  // Hit points at zero count as dead even while neither isDead flag is set.
  if (const auto* hp = fighter.getComponent<HealthSystem>(); hp && hp->CurrentHp <= 0)
    self.dead = true;
  return self;
}

// A Tag Team opponent waiting outside the ropes for its tag, or nullptr.
const Object* waitingPartner() {
  const GameTagManager* tags = GameTagManager::_instance();
  if (!tags || tags->enemies.size() < 2) return nullptr;
  // With currentEnemy 0 the partner at index 1 waits; with 1 or more, index 0 does.
  return tags->enemies[tags->currentEnemy > 0 ? 0 : 1].get();
}

std::vector<OpponentView> lookAtOpponents(const World& world) {
  std::vector<OpponentView> out;
  const Object* waiting = waitingPartner();
  for (Object* o : world.findAllWithTag("Enemy")) {
    const auto* body = o->getComponent<EnemyActions>();
    if (!body || o == waiting) continue;
    OpponentView v;
    v.id = o->id();
    v.position = o->transform().position();
    v.state = body->enemyState;
    v.health = healthOf(*o);
    const auto* hp = o->getComponent<HealthSystem>();
    // An opponent out of hit points is beaten even if its state is not DEATH yet.
    v.beaten = body->enemyState == UNITSTATE::DEATH || (hp && hp->CurrentHp <= 0);
    // The state is checked too, so that lastAttack counts only during an attack.
    v.unblockable = body->enemyState == UNITSTATE::ATTACK && body->lastAttack.DefenceOverride;
    out.push_back(v);
  }
  return out;
}

// The boxes of the wave areas not yet cleared: each stands across the ring as a wall.
std::vector<Bounds> closedAreas(const World& world) {
  std::vector<Bounds> out;
  for (const auto* waves : world.findComponents<EnemyWaveSystem>())
    for (const EnemyWave& wave : waves->EnemyWaves)
      if (const BoxCollider* box = wave.AreaCollider.get();
          box && box->isActiveAndEnabled() && !box->isTrigger)
        out.push_back(box->bounds());
  return out;
}

// Only x matters: a wall blocks when its centre lies strictly between the two points, whatever
// their z. From x 0 to x 5, a wall centred at 3 blocks and one at 5 does not.
bool walledOff(Vec3 from, Vec3 to, const std::vector<Bounds>& walls) {
  return std::ranges::any_of(walls, [&](const Bounds& wall) {
    return std::min(from.x, to.x) < wall.centre.x && wall.centre.x < std::max(from.x, to.x);
  });
}

std::vector<PickupView> lookAtPickups(const World& world, Vec3 from) {
  const std::vector<Bounds> walls = closedAreas(world);
  std::vector<PickupView> out;
  auto see = [&](const Component& pickup, bool heals) {
    const Vec3 at = pickup.transform().position();
    if (!walledOff(from, at, walls)) out.push_back({pickup.object().id(), at, heals});
  };
  for (const auto* p : world.findComponents<HealthPickup>()) see(*p, true);
  for (const auto* p : world.findComponents<WeaponPickup>()) see(*p, false);
  return out;
}

std::optional<Vec3> lookForGate(const World& world) {
  // The first gate not already marked for destruction wins.
  for (const auto* gate : world.findComponents<AreaColliderTrigger>())
    if (!gate->object().destroyPending()) return gate->transform().position();
  return std::nullopt;
}

}  // namespace

RingView lookAtRing(const Object& fighter) {
  RingView view;
  const World& world = fighter.world();
  view.time = world.time();
  view.self = lookAtSelf(fighter);
  view.opponents = lookAtOpponents(world);
  view.pickups = lookAtPickups(world, view.self.position);
  view.gate = lookForGate(world);
  return view;
}

}  // namespace rs
