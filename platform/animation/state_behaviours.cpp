/*
 * Supplies two behaviours and the factories that check their settings. The machine calls the hooks
 * from enter, those of the state being left first, and they act back on the machine or its object.
 * registerStandardStateBehaviours must run before makeStateBehaviour meets either name.
 */
#include "platform/animation/state_behaviours.h"

#include "platform/animation/state_machine.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace rs {

void StateMachineFunctions::onStateExit(AnimationStateMachine& machine) const {
  if (NotifyAnimatorOnFinish) machine.object().send("Ready");
}

void RandomAnimationPlayer::onStateEnter(AnimationStateMachine& machine) const {
  // The state is already current here, so its transitions can test the number the next time the
  // machine tries them. A controller without an int of this name ignores the write and logs it.
  machine.SetInteger("celebration", machine.world().random().range(0, kCelebrations));
}

void registerStandardStateBehaviours() {
  registerStateBehaviour("StateMachineFunctions",
                         [](const nlohmann::json& settings,
                            std::string* error) -> std::shared_ptr<const StateBehaviour> {
                           auto b = std::make_shared<StateMachineFunctions>();
                           // Without settings the loop does not run and the flag stays false, so
                           // leaving the state sends nothing.
                           for (auto& [key, value] : settings.items()) {
                             if (key != "NotifyAnimatorOnFinish") {
                               *error = "StateMachineFunctions has no setting \"" + key +
                                        "\" (it has NotifyAnimatorOnFinish)";
                               return nullptr;
                             }
                             if (!value.is_boolean()) {
                               *error = "NotifyAnimatorOnFinish must be true or false";
                               return nullptr;
                             }
                             b->NotifyAnimatorOnFinish = value.get<bool>();
                           }
                           return b;
                         });
  registerStateBehaviour("RandomAnimationPlayer",
                         [](const nlohmann::json& settings,
                            std::string* error) -> std::shared_ptr<const StateBehaviour> {
                           // "type" was erased before the call, so a key still here is unwanted;
                           // the message names the first.
                           if (!settings.empty()) {
                             *error = "RandomAnimationPlayer has no settings, but \"" +
                                      settings.items().begin().key() + "\" was given";
                             return nullptr;
                           }
                           return std::make_shared<RandomAnimationPlayer>();
                         });
}

}  // namespace rs
