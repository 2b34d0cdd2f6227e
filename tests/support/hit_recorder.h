// A damage receiver for tests: takes every attack it is given and keeps it.
#pragma once

#include <utility>
#include <vector>

#include "combat/combat_types.h"
#include "platform/core/component.h"

namespace rs::test {

class HitRecorder : public Component, public IDamagable<DamageObject> {
 public:
  std::vector<DamageObject> hits;
  void Hit(DamageObject d) override { hits.push_back(std::move(d)); }
};

}  // namespace rs::test
