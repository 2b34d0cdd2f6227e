// Behaviours that hang on animation states and hear when their state is entered and left.
// A controller names them by type with their settings; one instance serves every machine that
// uses the controller, so a behaviour keeps no per-machine data of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace rs {

class AnimationStateMachine;

class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  virtual void onStateEnter(AnimationStateMachine& /*machine*/) const {}
  virtual void onStateExit(AnimationStateMachine& /*machine*/) const {}
};

// Makes a behaviour from its settings (the JSON object without "type"); null with `error` when
// a setting is unknown or of the wrong kind.
using StateBehaviourFactory = std::function<std::shared_ptr<const StateBehaviour>(
    const nlohmann::json& settings, std::string* error)>;

void registerStateBehaviour(const std::string& type, StateBehaviourFactory factory);
// `spec` is {"type": name, settings...}; null with `error` for an unknown type.
std::shared_ptr<const StateBehaviour> makeStateBehaviour(const nlohmann::json& spec,
                                                         std::string* error);

}  // namespace rs
