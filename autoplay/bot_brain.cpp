#include "autoplay/bot_brain.h"

#include <algorithm>
#include <cmath>

#include "autoplay/ring_geometry.h"
#include "platform/core/random.h"

namespace rs {
namespace {

// Metres. How far off its mark along x, and out of line in depth, the bot tolerates before it
// walks; how much beyond its punch's box an opponent may stand and still be worth a press (its
// body has some width); how near the edge of the depth band and of the ground-attack reach it
// trusts a blow to land.
constexpr float kStandSlackX = 0.1f;
constexpr float kStandSlackZ = 0.2f;
constexpr float kReachSlackNear = 0.35f;
constexpr float kReachSlackFar = 0.25f;
constexpr float kDepthTrust = 0.7f;
constexpr float kGroundTrust = 0.95f;
constexpr float kGroundStand = 0.6f;  // of the ground reach: where it stands over a lying body
constexpr float kClosest = 0.35f;     // it never means to stand nearer than this

float flatDistance(Vec3 a, Vec3 b) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  return std::sqrt(dx * dx + dz * dz);
}

// States in which the fighter takes a punch or kick press (its attack states, on the ground).
bool canPressFrom(const OwnFighterView& self) {
  switch (self.state) {
    case UNITSTATE::IDLE:
    case UNITSTATE::WALK:
    case UNITSTATE::DEFEND:
    case UNITSTATE::PUNCH:
    case UNITSTATE::KICK:
      return !self.airborne;
    default:
      return false;
  }
}

bool attacking(UNITSTATE s) {
  return s == UNITSTATE::PUNCH || s == UNITSTATE::KICK;
}

// An opponent in the air after a knockdown, hit on the ground, or beaten takes no blows.
bool untouchable(UNITSTATE s) {
  return s == UNITSTATE::KNOCKDOWN || s == UNITSTATE::GROUNDHIT || s == UNITSTATE::DEATH;
}

}  // namespace

BotIntent BotBrain::decide(const RingView& seen, Random& random) {
  BotIntent intent;
  const double now = seen.time;
  if (seen.self.dead) return intent;

  const GuardCall guard = guard_.update(seen, random);
  if (guard.guarding) {
    intent.stick = guard.stick;
    intent.defend = guard.defend;
    if (guard.strike) intent.tap = INPUTACTION::PUNCH;
    lastDecision_ = now;
    return intent;
  }
  const OpponentView* target = chooseTarget(seen);
  if (flying(seen, target, intent)) {
    lastDecision_ = now;
    return intent;
  }
  if (dawdling(now, random)) return intent;
  if (!runErrand(seen, target, random, intent)) {
    if (target)
      fight(seen, *target, random, intent);
    else if (seen.gate)
      // Into the gate's box, not just up to it: the contact is what lets the next wave in.
      intent.stick.x = ring::stickXToward(seen.gate->x - seen.self.position.x);
  }
  lastDecision_ = now;
  return intent;
}

const OpponentView* BotBrain::chooseTarget(const RingView& seen) const {
  const OpponentView* best = nullptr;
  float bestDistance = 0;
  for (const OpponentView& o : seen.opponents) {
    if (o.beaten) continue;
    const float d = flatDistance(seen.self.position, o.position);
    if (!best || d < bestDistance) {
      best = &o;
      bestDistance = d;
    }
  }
  return best;
}

bool BotBrain::dawdling(double now, Random& random) {
  if (now < idleUntil_) return true;
  const double dt = lastDecision_ < 0 ? 0 : now - lastDecision_;
  lastDecision_ = now;
  if (skill_.idleChance > 0 && dt > 0 && random.value() < skill_.idleChance * dt) {
    idleUntil_ = now + random.range(0.4f, 1.2f);
    return true;
  }
  return false;
}

bool BotBrain::flying(const RingView& seen, const OpponentView* target, BotIntent& intent) {
  const OwnFighterView& self = seen.self;
  const bool inAir =
      self.airborne || self.state == UNITSTATE::JUMPING || self.state == UNITSTATE::JUMPKICK;
  if (!inAir) {
    // A jump that never left the ground leaves no kick to plan.
    if (kickAt_ >= 0 && seen.time > kickAt_ + 1.0) kickAt_ = -1;
    return false;
  }
  if (target) intent.stick.x = ring::stickXToward(target->position.x - self.position.x);
  if (kickAt_ >= 0 && seen.time >= kickAt_ && self.state == UNITSTATE::JUMPING) {
    intent.tap = INPUTACTION::KICK;
    kickAt_ = -1;
  }
  return true;
}

bool BotBrain::runErrand(const RingView& seen, const OpponentView* target, Random& random,
                         BotIntent& intent) {
  const OwnFighterView& self = seen.self;
  const float targetDistance =
      target ? flatDistance(self.position, target->position) : kWeaponSearchRadius * 10;
  const PickupView* heal = nullptr;
  const PickupView* weapon = nullptr;
  for (const PickupView& p : seen.pickups) {
    const float d = flatDistance(self.position, p.position);
    if (p.heals) {
      if (!heal || d < flatDistance(self.position, heal->position)) heal = &p;
      continue;
    }
    if (self.carriesWeapon || d > kWeaponSearchRadius) continue;
    auto [wish, fresh] = wantsItem_.try_emplace(p.id, false);
    if (fresh) wish->second = random.value() < skill_.weaponChance;
    if (wish->second && (!weapon || d < flatDistance(self.position, weapon->position))) weapon = &p;
  }
  if (heal && self.health < skill_.healThreshold) {
    intent.stick = ring::stickToward(self.position, heal->position, 0.15f);
    return true;
  }
  if (!weapon) return false;
  const float weaponDistance = flatDistance(self.position, weapon->position);
  if (targetDistance < kSafeDistance && weaponDistance > targetDistance) return false;
  intent.stick = ring::stickToward(self.position, weapon->position, 0.1f);
  // A punch with a pickup in reach and empty hands picks it up.
  if (self.itemInReach && canPressFrom(self) && !attacking(self.state) && mayPress(seen.time))
    press(INPUTACTION::PUNCH, seen.time, random, intent);
  return true;
}

void BotBrain::fight(const RingView& seen, const OpponentView& target, Random& random,
                     BotIntent& intent) {
  const OwnFighterView& self = seen.self;
  const double now = seen.time;
  const float dx = target.position.x - self.position.x;
  const float dz = target.position.z - self.position.z;
  const float adx = std::abs(dx), adz = std::abs(dz);
  const int side = ring::sideOf(dx) != 0 ? ring::sideOf(dx) : (self.facing != 0 ? self.facing : 1);
  const bool lying = target.state == UNITSTATE::KNOCKDOWNGROUNDED;

  if (now >= nextSpacingDraw_) {
    spacing_ = random.range(-skill_.spacingError, skill_.spacingError);
    nextSpacingDraw_ = now + kSpacingRedrawSeconds;
  }
  const float centre = (self.reachNear + self.reachFar) / 2;
  const float keep = lying ? self.groundReach * kGroundStand
                           : std::clamp(centre + spacing_, kClosest, self.reachFar + 0.6f);
  // Stand `keep` metres off the target on the side the bot is on, level with it in depth.
  const float errX = (target.position.x - side * keep) - self.position.x;
  if (std::abs(errX) > kStandSlackX) intent.stick.x = ring::stickXToward(errX);
  if (adz > kStandSlackZ) intent.stick.y = ring::stickYToward(dz);
  const bool facingTarget = self.facing == side;
  if (!facingTarget && intent.stick.x == 0) intent.stick.x = ring::stickXToward(dx);

  if (!lying) groundAttack_.erase(target.id);
  if (!canPressFrom(self) || !mayPress(now)) return;

  if (lying) {
    auto [decided, fresh] = groundAttack_.try_emplace(target.id, false);
    if (fresh) decided->second = random.value() < skill_.groundAttackChance;
    const bool inGroundReach =
        flatDistance(self.position, target.position) < self.groundReach * kGroundTrust;
    // Pressed during an attack the same button continues the chain instead.
    if (decided->second && inGroundReach && facingTarget && !attacking(self.state))
      press(random.value() < 0.5f ? INPUTACTION::PUNCH : INPUTACTION::KICK, now, random, intent);
    return;
  }
  if (untouchable(target.state)) return;

  const bool inReach = facingTarget && adx >= self.reachNear - kReachSlackNear &&
                       adx <= self.reachFar + kReachSlackFar && adz < self.depthReach * kDepthTrust;
  if (inReach) {
    press(chainButton(self, random), now, random, intent);
    return;
  }
  // Without discipline a press goes out whether or not the blow can land.
  if (random.value() > skill_.comboDiscipline) {
    press(random.value() < 0.5f ? INPUTACTION::PUNCH : INPUTACTION::KICK, now, random, intent);
    return;
  }
  tryJumpKick(seen, dx, random, intent);
}

void BotBrain::tryJumpKick(const RingView& seen, float dx, Random& random, BotIntent& intent) {
  const OwnFighterView& self = seen.self;
  const double now = seen.time;
  if (self.state != UNITSTATE::IDLE && self.state != UNITSTATE::WALK) return;
  if (std::abs(dx) < 1.3f || std::abs(dx) > 2.6f || self.facing != ring::sideOf(dx)) return;
  if (now < nextJumpChance_) return;
  nextJumpChance_ = now + kJumpKickCooldown;  // one chance per approach
  if (random.value() >= skill_.jumpKickChance) return;
  intent.stick.x = ring::stickXToward(dx);
  press(INPUTACTION::JUMP, now, random, intent);
  kickAt_ = now + random.range(0.12f, 0.3f);
}

INPUTACTION BotBrain::chainButton(const OwnFighterView& self, Random& random) const {
  // Mid-chain only the same button continues it; a carried weapon swings on punch.
  if (self.state == UNITSTATE::PUNCH || self.carriesWeapon) return INPUTACTION::PUNCH;
  if (self.state == UNITSTATE::KICK) return INPUTACTION::KICK;
  return random.value() < 0.6f ? INPUTACTION::PUNCH : INPUTACTION::KICK;
}

void BotBrain::press(INPUTACTION action, double now, Random& random, BotIntent& intent) {
  intent.tap = action;
  nextPress_ = now + skill_.pressInterval * random.range(0.8f, 1.25f);
}

}  // namespace rs
