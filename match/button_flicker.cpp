/*
 * Blinks a label by switching its enabled flag from a routine that samples a sine of game time
 * once a frame. The routine's end and a disable both leave the label visible, and an unset label
 * is skipped.
 */
#include "match/button_flicker.h"

#include <cmath>

#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"

namespace rs {

void ButtonFlicker::show(bool shown) {
  if (Text* label = buttonText.get()) label->setEnabled(shown);
}

void ButtonFlicker::StartButtonFlicker() {
  startRoutine("flicker", flicker());
}

void ButtonFlicker::onDisable() {
  show(true);
}

Routine ButtonFlicker::flicker() {
  const double end = world().time() + flickerDuration;
  while (world().time() < end) {
    // The label shows during the positive half of the wave: at the default 40 a full on-off cycle
    // takes 2π/40, about 0.16 s, so roughly six blinks fit into one second.
    show(std::sin(static_cast<float>(world().time()) * flickerSpeed) > 0);
    co_await NextFrame{};
  }
  show(true);
}

namespace {

void registerButtonFlicker() {
  registerComponent<ButtonFlicker>("ButtonFlicker")
      .field("buttonText", &ButtonFlicker::buttonText)
      .field("flickerSpeed", &ButtonFlicker::flickerSpeed)
      .field("flickerDuration", &ButtonFlicker::flickerDuration)
      .op("StartButtonFlicker", &ButtonFlicker::StartButtonFlicker);
}

}  // namespace

RS_REGISTER_TYPES(registerButtonFlicker);

}  // namespace rs
