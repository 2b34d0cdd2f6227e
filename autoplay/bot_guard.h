// When to block. For every opponent attack the bot sees coming it decides once, by its block
// chance, whether it will try to block it; while such an attack is under way within reach it
// holds defend, turning first to face the attacker if it stands the wrong way (a block only
// stops blows from the front). An attack that goes through a block is met first, and with a
// punch: a blow that lands before it breaks the opponent's attack off.
#pragma once

#include <cstdint>
#include <map>

#include "autoplay/ring_view.h"
#include "platform/core/math.h"

namespace rs {

class Random;

struct GuardCall {
  bool guarding = false;  // the bot is busy with a block: nothing else this frame
  bool defend = false;    // hold defend
  bool strike = false;    // punch the attacker: no block stops its blow, a hit first breaks it
  Vec2 stick;             // the turn towards the attacker, while not yet facing it
};

class BotGuard {
 public:
  explicit BotGuard(float blockChance) : blockChance_(blockChance) {}

  GuardCall update(const RingView& seen, Random& random);

  // An opponent attack this far (metres along x, and in depth) can reach the fighter.
  static constexpr float kThreatX = 2.2f;
  static constexpr float kThreatZ = 1.2f;

 private:
  float blockChance_;
  std::map<uint64_t, bool> willBlock_;  // per attacking opponent, for the attack under way
};

}  // namespace rs
