// A prop in the ring that player attacks reach: it sounds, leaves remains, may drop an item and
// may break on the first hit. It has no hit points; without destroyOnHit every hit repeats.
#pragma once

#include <string>

#include "combat/combat_types.h"
#include "platform/core/component.h"

namespace rs {

class BreakableObject : public Component, public IDamagable<DamageObject> {
 public:
  std::string hitSFX;       // played at the prop's position
  std::string destroyedGO;  // template of the remains; optional
  bool orientToImpactDir = false;
  std::string spawnItem;    // template of a dropped item; optional
  float spawnChance = 100;  // percent
  bool destroyOnHit = false;

  // Speed at which a dropped item pops up, units/s.
  static constexpr float kItemPopSpeed = 8.0f;

  void onStart() override;
  void Hit(DamageObject d) override;
};

}  // namespace rs
