// The opponent component placed on every computer-controlled fighter: the body of
// EnemyActions plus its decision loop. Each frame it measures the distance to its target,
// sorts it into a RANGE and, by its tactic (dealt by EnemyManager), walks to keep a distance,
// attacks when the target is within reach, or stands still. It also spreads several opponents
// apart in depth, finds a target in Royal Rumble and handles its own death.
#pragma once

#include "opponents/enemy_actions.h"

namespace rs {

class EnemyAI : public EnemyActions {
 public:
  bool enableAI = false;  // forced on at every frame step; what keeps an opponent out is no target
  StateSet ActiveAIStates{UNITSTATE::IDLE, UNITSTATE::WALK};

  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override { OnPhysicsStep(); }
  void onFrameEnd() override { OnFrameEnd(); }
  // Leaving the scene in any way also leaves the registry.
  void onDestroy() override;

  void AI();
  RANGE GetDistanceToTarget();
  void SetEnemyTactic(ENEMYTACTIC t) { enemyTactic = t; }
  void SetZSpread();
  void Death();

  static constexpr float kZSpreadDelay = 0.1f;  // seconds after start-up
  static constexpr float kFlickerDelay = 2.0f;  // seconds a beaten opponent lies still

 private:
  void searchRoyalRumbleTarget();
  // Walks (or idles) by the tactic; with a cliff ahead in attack range an engaging opponent
  // holds still and one keeping close distance keeps it without margin.
  void followTactic(bool cliffInAttackRange);
};

}  // namespace rs
