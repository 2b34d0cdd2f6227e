// Hit points lying in the ring: any player fighter that comes within reach gets them and the
// pickup is used up, even by a fighter at full health.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class HealthPickup : public Component {
 public:
  int32_t RestoreHP = 1;
  std::string pickupSFX;     // played at the pickup's position
  std::string pickupEffect;  // effect template; optional
  float pickUpRange = 1.0f;  // metres from the pickup to a fighter's root
  std::vector<ObjectRef> Players;

  void onStart() override;
  void onFrameEnd() override;

  void AddHealthToPlayer(ObjectRef player);
};

}  // namespace rs
