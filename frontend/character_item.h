// Keeps a carousel model on its spot: the spot is taken when the model is shown, and the model
// goes back to it when it is hidden, so a model that drifted while shown (its idle animation
// moves it) stands on its spot again the next time it is shown.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rs {

class CharacterItem : public Component {
 public:
  Vec3 position{};  // world position, taken each time the model is shown

  void onEnable() override;
  void onDisable() override;
};

}  // namespace rs
