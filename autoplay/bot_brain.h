// The bot's choices, frame by frame: from what it sees of the ring, what to do with the stick
// and the buttons. In order of urgency: block an attack it has seen coming (or punch into one no
// block stops), finish a jump kick it has started, fetch a health pickup when hurt or a weapon
// lying near, hit an opponent lying on the ground, then walk in and chain punches and kicks, now
// and then opening with a jump kick.
// With no opponent standing and the way to the next wave open, it walks through.
// Every chance is drawn from the world's seeded random source, so a seed replays the same fight.
#pragma once

#include <cstdint>
#include <map>

#include "autoplay/bot_guard.h"
#include "autoplay/bot_skill.h"
#include "autoplay/ring_view.h"
#include "combat/combat_types.h"
#include "platform/core/math.h"

namespace rs {

class Random;

struct BotIntent {
  Vec2 stick;  // screen axes, see BotInput::setStick
  bool defend = false;
  INPUTACTION tap = INPUTACTION::NONE;
};

class BotBrain {
 public:
  explicit BotBrain(const BotSkill& skill) : skill_(skill), guard_(skill.blockChance) {}

  // `seen` is the ring as the bot has taken it in (its opponents lag by the reaction delay).
  BotIntent decide(const RingView& seen, Random& random);

  const BotSkill& skill() const { return skill_; }

  static constexpr float kSpacingRedrawSeconds = 2.0f;  // how long one spacing error holds
  static constexpr float kJumpKickCooldown = 2.0f;      // one jump-kick chance per approach
  static constexpr float kWeaponSearchRadius = 6.0f;
  static constexpr float kSafeDistance = 2.5f;  // no errands with an opponent nearer than this

 private:
  const OpponentView* chooseTarget(const RingView& seen) const;
  bool dawdling(double now, Random& random);
  bool flying(const RingView& seen, const OpponentView* target, BotIntent& intent);
  bool runErrand(const RingView& seen, const OpponentView* target, Random& random,
                 BotIntent& intent);
  void fight(const RingView& seen, const OpponentView& target, Random& random, BotIntent& intent);
  void tryJumpKick(const RingView& seen, float dx, Random& random, BotIntent& intent);
  INPUTACTION chainButton(const OwnFighterView& self, Random& random) const;
  bool mayPress(double now) const { return now >= nextPress_; }
  void press(INPUTACTION action, double now, Random& random, BotIntent& intent);

  BotSkill skill_;
  BotGuard guard_;
  double lastDecision_ = -1;
  double idleUntil_ = -1;
  double nextPress_ = 0;
  double nextJumpChance_ = 0;
  double kickAt_ = -1;  // game time at which a jump under way turns into a jump kick
  float spacing_ = 0;   // this approach's error in the distance kept, metres
  double nextSpacingDraw_ = 0;
  std::map<uint64_t, bool> wantsItem_;     // per weapon pickup, drawn once
  std::map<uint64_t, bool> groundAttack_;  // per lying opponent, drawn once per fall
};

}  // namespace rs
