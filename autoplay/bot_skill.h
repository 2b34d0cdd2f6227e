// How well the autoplay bot plays. Level 0 plays like someone who just picked up the phone:
// slow to react, rarely blocks, presses buttons whether or not anyone is in reach and drifts
// about. Level 3 reacts within a few frames, blocks most attacks it sees coming, presses only
// when its blows can land and keeps a tight distance.
#pragma once

namespace rs {

// The defaults are level 3.
struct BotSkill {
  int level = 3;
  float reactionDelay = 0.08f;  // seconds between an opponent doing something and the bot seeing it
  float blockChance = 0.85f;    // chance, per opponent attack seen coming, that it blocks
  float comboDiscipline = 0.95f;    // chance that a press waits for a target in reach
  float spacingError = 0.1f;        // metres of error in the distance it means to keep
  float pressInterval = 0.16f;      // seconds between presses while attacking
  float jumpKickChance = 0.15f;     // chance, per approach, of opening with a jump kick
  float idleChance = 0.0f;          // chance per second of dawdling for a moment
  float healThreshold = 0.5f;       // health fraction under which it fetches a health pickup
  float weaponChance = 0.6f;        // chance of going for a weapon lying near
  float groundAttackChance = 0.9f;  // chance of hitting an opponent lying in reach

  static constexpr int kLowest = 0;
  static constexpr int kHighest = 3;

  // The tuning of `level`, clamped to 0..3.
  static BotSkill forLevel(int level);
};

}  // namespace rs
