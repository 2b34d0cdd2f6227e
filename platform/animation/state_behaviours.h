// The two state behaviours fighters' controllers use.
#pragma once

#include "platform/animation/state_behaviour.h"

namespace rs {

// Sends "Ready" to the machine's object when its state is left, if NotifyAnimatorOnFinish is set:
// the end of an action whose clip has no end event of its own.
class StateMachineFunctions : public StateBehaviour {
 public:
  bool NotifyAnimatorOnFinish = false;
  void onStateExit(AnimationStateMachine& machine) const override;
};

// Sets the integer "celebration" to a uniform 0..4 when its state is entered, so the controller
// can pick one of five celebrations.
class RandomAnimationPlayer : public StateBehaviour {
 public:
  static constexpr int kCelebrations = 5;
  void onStateEnter(AnimationStateMachine& machine) const override;
};

// Makes both known to controllers (called by registerAnimationTypes).
void registerStandardStateBehaviours();

}  // namespace rs
