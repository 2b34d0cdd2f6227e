// A weapon lying in the ring. It tells a player fighter when it comes within reach (and when
// it leaves), and hands its Weapon to the fighter that picks it up, then disappears.
#pragma once

#include <string>
#include <vector>

#include "combat/weapon.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class WeaponPickup : public Component {
 public:
  Weapon weapon;
  std::string SFX;           // played on pickup, not positioned
  std::string pickupEffect;  // effect template spawned on pickup; optional
  float pickUpRange = 1.0f;  // metres from the pickup to a fighter's root
  std::vector<ObjectRef> Players;
  ObjectRef playerinRange;

  void onStart() override;
  void onFrameEnd() override;

  // Handler of the message "OnPickup" sent by the fighter picking it up.
  void OnPickup(ObjectRef player);
  void GiveWeaponToPlayer(ObjectRef player);
};

}  // namespace rs
