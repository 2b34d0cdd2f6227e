/*
 * Blinks a set of objects from one routine, started with the component, by the sign of a sine
 * whose speed rises over the run, and leaves them hidden.
 */
#include "opponents/flicker_effect.h"

#include <cmath>

#include "combat/math_utilities.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

void FlickerEffect::onStart() {
  startRoutine("flicker", flicker());
}

// Objects already destroyed are skipped.
void FlickerEffect::showAll(bool shown) {
  for (const ObjectRef& ref : GFX)
    if (Object* o = ref.get()) o->setActive(shown);
}

Routine FlickerEffect::flicker() {
  co_await Seconds{pauzeBeforeStart};
  for (float t = 0; t < 1;) {
    const float speed =
        flickerSpeedStart + (flickerSpeedEnd - flickerSpeedStart) * MathUtilities::Coserp(0, 1, t);
    showAll(std::sin(speed * static_cast<float>(world().time())) > 0);
    // t is the finished share of the run: at Duration 2, a frame of 0.02 seconds adds 0.01. A
    // Duration of 0 or less ends the loop after one frame instead of dividing by zero.
    t += Duration > 0 ? world().deltaTime() / Duration : 1.f;
    co_await NextFrame{};
  }
  // The last sine may have left the objects showing.
  showAll(false);
  if (DestroyOnFinish) world().destroy(&object());
}

namespace {

void registerFlickerEffect() {
  registerComponent<FlickerEffect>("FlickerEffect")
      .field("pauzeBeforeStart", &FlickerEffect::pauzeBeforeStart)
      .field("flickerSpeedStart", &FlickerEffect::flickerSpeedStart)
      .field("flickerSpeedEnd", &FlickerEffect::flickerSpeedEnd)
      .field("Duration", &FlickerEffect::Duration)
      .field("DestroyOnFinish", &FlickerEffect::DestroyOnFinish)
      .field("GFX", &FlickerEffect::GFX);
}

}  // namespace

RS_REGISTER_TYPES(registerFlickerEffect);

}  // namespace rs
