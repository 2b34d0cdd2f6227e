/*
 * Schedules the removal of its own object once, when it starts, so a LifeTime changed after that
 * has no effect.
 */
#include "combat/time_to_live.h"

#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

void TimeToLive::onStart() {
  // The string is the name under which the operation is registered below.
  callLater("DestroyGO", LifeTime);
}

void TimeToLive::DestroyGO() {
  world().destroy(&object());
}

namespace {

void registerTimeToLive() {
  registerComponent<TimeToLive>("TimeToLive")
      .field<&TimeToLive::LifeTime>()
      .op("DestroyGO", &TimeToLive::DestroyGO);
}

}  // namespace

RS_REGISTER_TYPES(registerTimeToLive);

}  // namespace rs
