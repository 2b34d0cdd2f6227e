// Hit points of a fighter. Every change is announced on one static event that the HUD bars
// listen to; reaching zero sends "Death" to the fighter; a player hit while nearly beaten
// freezes the match and opens the revive offer (screen entry 2 of the screen manager).
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace rs {

class HealthSystem : public Component {
 public:
  int32_t MaxHp = 20;
  int32_t CurrentHp = 20;
  bool invulnerable = false;  // damage is ignored; the change event is still raised
  Ref<Component> ui;          // the scene's screen manager, found at start

  // (fraction CurrentHp / MaxHp, the fighter root whose points changed)
  using OnHealthChange = Event<float, ObjectRef>;
  static inline OnHealthChange onHealthChange;

  // The revive offer opens for a player hit while its points are in this range.
  static constexpr int32_t kReviveOfferMinHp = 1;
  static constexpr int32_t kReviveOfferMaxHp = 7;
  static constexpr int kReviveScreenIndex = 2;

  void onStart() override;

  void SubstractHealth(int32_t damage);
  void AddHealth(int32_t amount);
  void SendUpdateEvent();
  bool isDead() const { return CurrentHp == 0; }

 private:
  void openReviveOffer();
  int32_t clampedHp(int64_t hp) const;
};

}  // namespace rs
