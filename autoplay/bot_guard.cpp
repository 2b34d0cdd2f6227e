#include "autoplay/bot_guard.h"

#include <cmath>

#include "autoplay/ring_geometry.h"
#include "platform/core/random.h"

namespace rs {
namespace {

// States in which holding defend turns into a block (the fighter's defend states, on the ground).
bool canBlockFrom(const OwnFighterView& self) {
  return !self.airborne && (self.state == UNITSTATE::IDLE || self.state == UNITSTATE::WALK ||
                            self.state == UNITSTATE::DEFEND);
}

}  // namespace

GuardCall BotGuard::update(const RingView& seen, Random& random) {
  GuardCall call;
  const OwnFighterView& self = seen.self;
  std::map<uint64_t, bool> stillAttacking;
  const OpponentView* attacker = nullptr;
  float nearest = 0;
  for (const OpponentView& o : seen.opponents) {
    if (o.beaten || o.state != UNITSTATE::ATTACK) continue;
    // One roll per attack: it is kept while the attack lasts and forgotten when it ends.
    auto known = willBlock_.find(o.id);
    const bool block = known != willBlock_.end() ? known->second : random.value() < blockChance_;
    stillAttacking[o.id] = block;
    const float dx = o.position.x - self.position.x;
    const float dz = o.position.z - self.position.z;
    if (!block || std::abs(dx) > kThreatX || std::abs(dz) > kThreatZ) continue;
    // A blow no block stops comes first; among the rest, the nearest.
    const bool first = !attacker || (o.unblockable && !attacker->unblockable) ||
                       (o.unblockable == attacker->unblockable && std::abs(dx) < nearest);
    if (first) {
      attacker = &o;
      nearest = std::abs(dx);
    }
  }
  willBlock_ = std::move(stillAttacking);
  if (!attacker || self.dead || !canBlockFrom(self)) return call;
  call.guarding = true;
  const float dx = attacker->position.x - self.position.x;
  if (ring::sideOf(dx) != self.facing && ring::sideOf(dx) != 0)
    call.stick.x = ring::stickXToward(dx);
  else if (attacker->unblockable)
    call.strike = true;
  else
    call.defend = true;
  return call;
}

}  // namespace rs
