// Something thrown by a player's attack animation: it flies along world x in the thrower's
// facing and delivers its payload to opponents it passes through.
#pragma once

#include <string>

#include "combat/combat_types.h"
#include "platform/core/component.h"

namespace rs {

class Projectile : public Component {
 public:
  float speed = 10.0f;  // units/s
  DIRECTION direction = static_cast<DIRECTION>(0);
  bool destroyOnHit = false;
  std::string EffectOnSpawn;  // effect template; optional
  DamageObject damage;        // the payload

  void onStart() override;
  void onTrigger(Component& otherCollider) override;

  void SetDamage(DamageObject d) { damage = std::move(d); }
};

}  // namespace rs
