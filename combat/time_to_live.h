// Removes its object a fixed time after it starts (effects, finished one-shot sounds).
#pragma once

#include "platform/core/component.h"

namespace rs {

class TimeToLive : public Component {
 public:
  float LifeTime = 1.0f;  // seconds of game time

  void onStart() override;
  void DestroyGO();
};

}  // namespace rs
