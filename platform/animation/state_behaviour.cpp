/*
 * Keeps one map from type name to factory for the whole program and makes behaviours through it,
 * so a type must be registered before a spec names it.
 */
#include "platform/animation/state_behaviour.h"

#include <map>

namespace rs {
namespace {
std::map<std::string, StateBehaviourFactory>& factories() {
  static std::map<std::string, StateBehaviourFactory> f;
  return f;
}
}  // namespace

void registerStateBehaviour(const std::string& type, StateBehaviourFactory factory) {
  // Registering a name again replaces its factory.
  factories()[type] = std::move(factory);
}

std::shared_ptr<const StateBehaviour> makeStateBehaviour(const nlohmann::json& spec,
                                                         std::string* error) {
  if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string()) {
    *error = "a behaviour must be an object with a \"type\" string";
    return nullptr;
  }
  const std::string type = spec["type"].get<std::string>();
  auto it = factories().find(type);
  if (it == factories().end()) {
    std::string known;
    // The map is ordered, so the names come out sorted.
    for (auto& [name, _] : factories()) known += (known.empty() ? "" : ", ") + name;
    *error =
        "unknown behaviour type \"" + type + "\" (known: " + (known.empty() ? "none" : known) + ")";
    return nullptr;
  }
  // The factory gets a copy without "type", so it can refuse whatever key it does not know.
  nlohmann::json settings = spec;
  settings.erase("type");
  return it->second(settings, error);
}

}  // namespace rs
