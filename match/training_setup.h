// The practice ring's set-up: puts the hero chosen on the command line (--player N, roster
// order) at the start point and points the fight camera at it.
#pragma once

#include <string>
#include <vector>

#include "combat/fighter_templates.h"
#include "platform/core/component.h"
#include "platform/core/convert.h"
#include "platform/core/handle.h"

namespace rs {

class TrainingSetup : public Component {
 public:
  ObjectRef startPoint;  // where the hero stands; the set-up's own object when unset
  std::string roster = FighterTemplates::kResourceName;  // its playerTemplates are the heroes
  ObjectRef player;                                      // the spawned hero

  void onCreate() override;

  // The roster index a launch option asks for: 0 when absent; out of range or not a number is
  // logged with the value and gives 0.
  int heroIndex(const Json& option, const std::vector<std::string>& heroes) const;
};

}  // namespace rs
