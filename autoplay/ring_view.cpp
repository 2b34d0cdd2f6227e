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

float healthFraction(const HealthSystem* hp) {
  if (!hp || hp->MaxHp <= 0) return 1;
  return std::clamp(static_cast<float>(hp->CurrentHp) / static_cast<float>(hp->MaxHp), 0.0f, 1.0f);
}

// A player fighter facing d looks along world -z·d; a turn passes through side-on.
int facingOf(const Object& fighter) {
  const float z = fighter.transform().forward().z;
  constexpr float kSideOn = 0.1f;
  return z < -kSideOn ? 1 : z > kSideOn ? -1 : 0;
}

void readReach(const PlayerCombat& combat, OwnFighterView& self) {
  const DamageObject* first = nullptr;
  if (combat.currentWeapon)
    first = &combat.currentWeapon->damageObject;
  else if (!combat.PunchCombo.empty())
    first = &combat.PunchCombo.front();
  if (first && first->CollSize > 0) {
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
  self.health = healthFraction(fighter.getComponent<HealthSystem>());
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
  if (const auto* hp = fighter.getComponent<HealthSystem>(); hp && hp->CurrentHp <= 0)
    self.dead = true;
  return self;
}

// A Tag Team opponent waiting outside the ropes for its tag, or nullptr.
const Object* waitingPartner() {
  const GameTagManager* tags = GameTagManager::_instance();
  if (!tags || tags->enemies.size() < 2) return nullptr;
  return tags->enemies[tags->currentEnemy > 0 ? 0 : 1].get();
}

// What of the ring can only change when a component comes or goes, worked out once for each
// state of the world's component list: the fighters that may be opponents (in creation order,
// with the components read of them) and the items, areas and gates that may be seen.
struct RingCast {
  struct Fighter {
    Object* object = nullptr;
    const EnemyActions* body = nullptr;  // its first; another if this one is being destroyed
    const HealthSystem* health = nullptr;
  };
  uint64_t componentListVersion = 0;
  std::vector<Fighter> fighters;
  std::vector<HealthPickup*> heals;
  std::vector<WeaponPickup*> weapons;
  std::vector<EnemyWaveSystem*> waves;
  std::vector<AreaColliderTrigger*> gates;
};

const RingCast& castOf(const World& world) {
  // The version is never the same in two worlds, so a cast kept for one is never taken for
  // another's.
  static RingCast cast;
  if (cast.componentListVersion == world.componentListVersion()) return cast;
  cast.componentListVersion = world.componentListVersion();
  cast.fighters.clear();
  for (EnemyActions* body : world.findComponents<EnemyActions>(true)) {
    Object& o = body->object();
    if (o.getComponent<EnemyActions>() != body) continue;  // a second one on the same fighter
    cast.fighters.push_back({&o, body, o.getComponent<HealthSystem>()});
  }
  std::sort(cast.fighters.begin(), cast.fighters.end(),
            [](const RingCast::Fighter& a, const RingCast::Fighter& b) {
              return a.object->id() < b.object->id();
            });
  cast.heals = world.findComponents<HealthPickup>(true);
  cast.weapons = world.findComponents<WeaponPickup>(true);
  cast.waves = world.findComponents<EnemyWaveSystem>(true);
  cast.gates = world.findComponents<AreaColliderTrigger>(true);
  return cast;
}

// As the world's finders see a component: not on its way out, its object active.
bool present(const Component& c) {
  return !c.destroying() && c.object().activeInHierarchy();
}

// A component cached for a fighter, or the one that stands in for it once it is being destroyed.
template <class T>
const T* current(const Object& o, const T* cached) {
  return cached && !cached->destroying() ? cached : o.getComponent<T>();
}

std::vector<OpponentView> lookAtOpponents(const RingCast& cast) {
  std::vector<OpponentView> out;
  out.reserve(cast.fighters.size());
  const Object* waiting = waitingPartner();
  for (const RingCast::Fighter& f : cast.fighters) {
    const Object& o = *f.object;
    if (o.destroyPending() || !o.activeInHierarchy() || o.tag() != "Enemy" || &o == waiting)
      continue;
    const EnemyActions* body = current(o, f.body);
    if (!body) continue;
    const HealthSystem* hp = current(o, f.health);
    OpponentView v;
    v.id = o.id();
    v.position = o.transform().position();
    v.state = body->enemyState;
    v.health = healthFraction(hp);
    v.beaten = body->enemyState == UNITSTATE::DEATH || (hp && hp->CurrentHp <= 0);
    v.unblockable = body->enemyState == UNITSTATE::ATTACK && body->lastAttack.DefenceOverride;
    out.push_back(v);
  }
  return out;
}

// The boxes of the wave areas not yet cleared: each stands across the ring as a wall.
std::vector<Bounds> closedAreas(const RingCast& cast) {
  std::vector<Bounds> out;
  for (const auto* waves : cast.waves)
    if (present(*waves))
      for (const EnemyWave& wave : waves->EnemyWaves)
        if (const BoxCollider* box = wave.AreaCollider.get();
            box && box->isActiveAndEnabled() && !box->isTrigger)
          out.push_back(box->bounds());
  return out;
}

bool walledOff(Vec3 from, Vec3 to, const std::vector<Bounds>& walls) {
  return std::ranges::any_of(walls, [&](const Bounds& wall) {
    return std::min(from.x, to.x) < wall.centre.x && wall.centre.x < std::max(from.x, to.x);
  });
}

std::vector<PickupView> lookAtPickups(const RingCast& cast, Vec3 from) {
  const std::vector<Bounds> walls = closedAreas(cast);
  std::vector<PickupView> out;
  auto see = [&](const Component& pickup, bool heals) {
    if (!present(pickup)) return;
    const Vec3 at = pickup.transform().position();
    if (!walledOff(from, at, walls)) out.push_back({pickup.object().id(), at, heals});
  };
  for (const auto* p : cast.heals) see(*p, true);
  for (const auto* p : cast.weapons) see(*p, false);
  return out;
}

std::optional<Vec3> lookForGate(const RingCast& cast) {
  for (const auto* gate : cast.gates)
    if (present(*gate) && !gate->object().destroyPending()) return gate->transform().position();
  return std::nullopt;
}

}  // namespace

RingView lookAtRing(const Object& fighter) {
  RingView view;
  const World& world = fighter.world();
  const RingCast& cast = castOf(world);
  view.time = world.time();
  view.self = lookAtSelf(fighter);
  view.opponents = lookAtOpponents(cast);
  view.pickups = lookAtPickups(cast, view.self.position);
  view.gate = lookForGate(cast);
  return view;
}

}  // namespace rs
