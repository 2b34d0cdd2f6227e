/*
 * Keeps hit points between zero and the maximum and reports them as a fraction. Damage passes the
 * invulnerability check, then the revive check, then the subtraction, and only then is "Death"
 * sent and the event raised. Healing goes through the same clamp and event.
 */
#include "combat/health_system.h"

#include <algorithm>

#include "combat/match_hooks.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

void HealthSystem::onStart() {
  ui = MatchHooks::screenManager.callOr(nullptr);
  // Announces the starting points, so that listeners show them before any hit lands.
  SendUpdateEvent();
}

void HealthSystem::SubstractHealth(int32_t damage) {
  if (invulnerable) {
    SendUpdateEvent();
    return;
  }
  // Tests the points before this hit is subtracted: a hit of 5 at 8 points leaves 3 and opens
  // nothing, while the next hit, at 3, does. The tag only has to contain "Player".
  if (CurrentHp >= kReviveOfferMinHp && CurrentHp <= kReviveOfferMaxHp &&
      object().tag().find("Player") != std::string::npos)
    openReviveOffer();
  CurrentHp = clampedHp(int64_t{CurrentHp} - damage);
  if (CurrentHp == 0) send("Death");
  SendUpdateEvent();
}

void HealthSystem::AddHealth(int32_t amount) {
  CurrentHp = clampedHp(int64_t{CurrentHp} + amount);
  SendUpdateEvent();
}

// In 64 bits, so healing or damage near the integer limits saturates instead of wrapping.
int32_t HealthSystem::clampedHp(int64_t hp) const {
  // A negative MaxHp is treated as 0, because std::clamp needs its lower bound no greater than its
  // upper one.
  return static_cast<int32_t>(std::clamp<int64_t>(hp, 0, std::max(MaxHp, 0)));
}

// With 5 of 20 points the event carries 0.05 * 5 = 0.25; a maximum of zero or less reports 0 and
// avoids the division.
void HealthSystem::SendUpdateEvent() {
  if (onHealthChange.empty()) return;
  // Single precision, reciprocal first, as the bars have always been fed.
  const float fraction = MaxHp > 0 ? (1.0f / static_cast<float>(MaxHp)) * CurrentHp : 0.0f;
  onHealthChange.raise(fraction, ObjectRef(&object()));
}

void HealthSystem::openReviveOffer() {
  world().setTimeScale(0);
  // An unset hook counts as false, so it ends in the same log line as a missing screen manager.
  if (!ui || !MatchHooks::openReviveOffer.callOr(false, object()))
    logError("HealthSystem on " + object().name() +
             ": no revive offer to show (the scene needs a UIManager with a screen at "
             "UIMenus entry 2)");
}

namespace {

void registerHealthSystem() {
  registerComponent<HealthSystem>("HealthSystem")
      .field<&HealthSystem::MaxHp>()
      .field<&HealthSystem::CurrentHp>()
      .field<&HealthSystem::invulnerable>()
      .field<&HealthSystem::ui>()
      .op("SubstractHealth", &HealthSystem::SubstractHealth)
      .op("AddHealth", &HealthSystem::AddHealth)
      .op("SendUpdateEvent", &HealthSystem::SendUpdateEvent)
      .op("isDead", &HealthSystem::isDead);
}

}  // namespace

RS_REGISTER_TYPES(registerHealthSystem);

namespace {
void resetHealthEvents() {
  HealthSystem::onHealthChange.clear();
}
}  // namespace
RS_PROCESS_STATE_RESET(resetHealthEvents);

}  // namespace rs
