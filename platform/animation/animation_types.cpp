/*
 * Connects the animation components to the registry, giving their fields and operations to code
 * that works through it, and then adds the standard state behaviours.
 */
#include "platform/animation/animation_types.h"

#include "platform/animation/model.h"
#include "platform/animation/state_behaviours.h"
#include "platform/animation/state_machine.h"
#include "platform/core/registry.h"

namespace rs {

void registerAnimationTypes() {
  registerComponent<Model>("Model").field<&Model::file>();
  // Each operation carries its own string, so renaming a C++ method leaves the registered name as
  // it was; change the string only together with the data that uses it.
  registerComponent<AnimationStateMachine>("AnimationStateMachine")
      .field<&AnimationStateMachine::controller>()
      .field<&AnimationStateMachine::applyRootMotion>()
      .field<&AnimationStateMachine::rootNode>()
      .op("SetTrigger", &AnimationStateMachine::SetTrigger)
      .op("ResetTrigger", &AnimationStateMachine::ResetTrigger)
      .op("SetBool", &AnimationStateMachine::SetBool)
      .op("SetInteger", &AnimationStateMachine::SetInteger)
      .op("SetFloat", &AnimationStateMachine::SetFloat)
      .op("GetBool", &AnimationStateMachine::GetBool)
      .op("GetInteger", &AnimationStateMachine::GetInteger)
      .op("GetFloat", &AnimationStateMachine::GetFloat)
      .op("IsTriggerSet", &AnimationStateMachine::IsTriggerSet)
      .op("CurrentState", &AnimationStateMachine::CurrentState)
      .op("IsInState", &AnimationStateMachine::IsInState)
      .op("NormalizedTime", &AnimationStateMachine::NormalizedTime)
      .op("Rebind", &AnimationStateMachine::Rebind);
  // Controller files describe behaviours in JSON, so these have to be registered before a
  // controller that uses one is parsed.
  registerStandardStateBehaviours();
}

}  // namespace rs
