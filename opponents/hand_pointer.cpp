/*
 * Drives a repeating fade from a per-frame countdown: `t` falls from 1 to 0 and the image takes
 * its alpha from the curve at 1 - t. Activation only sets a flag and a start time; onFrame acts on
 * both.
 */
#include "opponents/hand_pointer.h"

#include "combat/global_audio_player.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"

namespace rs {

void HandPointer::onCreate() {
  show(false);
}

void HandPointer::show(bool shown) {
  if (Image* image = sprite.get()) image->setEnabled(shown);
}

void HandPointer::onFrame() {
  const float now = static_cast<float>(world().time());
  if (t > 0 && now > startTime) {
    show(true);
    // At a speed of 0.8 a cycle lasts 1 / 0.8 = 1.25 s.
    t -= world().deltaTime() * speed;
    if (Image* image = sprite.get()) image->color = {1, 1, 1, alphaCurve.evaluate(1 - t)};
  } else {
    show(false);
  }
  // Tested after the countdown, so a cycle that ends in this frame restarts at once and the image
  // is not hidden in between.
  if (HandActive && t <= 0 && now > startTime) {
    t = 1;
    if (!sfx.empty()) GlobalAudioPlayer::PlaySFX(sfx);
  }
}

void HandPointer::ActivateHandPointer() {
  HandActive = true;
  // Activating again in mid-cycle hides the pointer and holds `t` where it is until the new delay
  // is over.
  startTime = static_cast<float>(world().time()) + delayBeforeStart;
}

namespace {

void registerHandPointer() {
  registerComponent<HandPointer>("HandPointer")
      .field<&HandPointer::sprite>()
      .field<&HandPointer::speed>()
      .field<&HandPointer::delayBeforeStart>()
      .field<&HandPointer::sfx>()
      .field<&HandPointer::alphaCurve>()
      .field<&HandPointer::HandActive>()
      .field<&HandPointer::t>()
      .field<&HandPointer::startTime>()
      .op("ActivateHandPointer", &HandPointer::ActivateHandPointer)
      .op("DeActivateHandPointer", &HandPointer::DeActivateHandPointer);
}

}  // namespace

RS_REGISTER_TYPES(registerHandPointer);

}  // namespace rs
