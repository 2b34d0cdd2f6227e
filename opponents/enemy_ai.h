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
  // The decision loop's switch. An opponent comes into the ring switched on; switched off (a
  // tag-team partner sent out, every opponent at the player's death) it starts no walk and no
  // attack until it is switched on again, while what its body is doing runs its course.
  bool enableAI = true;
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
  // Switched off: a walk stops, every other reaction runs its course.
  void holdOff();
  // Walks (or idles) by the tactic; with a cliff ahead in attack range an engaging opponent
  // holds still and one keeping close distance keeps it without margin.
  void followTactic(bool cliffInAttackRange);
};

}  // namespace rs
