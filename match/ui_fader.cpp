/*
 * Runs a fade as a routine: Fade picks the start and end alpha and whether the image stays on, and
 * fadeRoutine waits, steps the alpha once a frame and finishes. The image is looked up again after
 * each wait, since it may be gone by then.
 */
#include "match/ui_fader.h"

#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"

namespace rs {

void UIFader::Fade(FADE fadeDir, float fadeDuration, float StartDelay) {
  if (!img.get()) return;
  const bool out = fadeDir == FADE::FadeOut;
  startRoutine("fade",
               fadeRoutine(out ? 0.f : 1.f, out ? 1.f : 0.f, !out, fadeDuration, StartDelay));
}

void UIFader::FadeCall(int fadeDir, float fadeDuration, float StartDelay) {
  Fade(fadeDir == 1 ? FADE::FadeOut : FADE::FadeIn, fadeDuration, StartDelay);
}

Routine UIFader::fadeRoutine(float from, float to, bool disableOnFinish, float duration,
                             float delay) {
  co_await Seconds{delay};
  Image* image = img.get();
  if (!image) co_return;
  image->setEnabled(true);
  image->color.a = from;
  for (float t = 0; t < 1;) {
    if ((image = img.get()) == nullptr) co_return;
    image->color.a = from + (to - from) * t;
    // With a 1 s fade-in and 0.25 s frames the alpha goes 1, 0.75, 0.5, 0.25, then 0 below. A
    // duration of zero or less jumps to the end after one frame instead of dividing by it.
    t += duration > 0 ? world().deltaTime() / duration : 1.f;
    co_await NextFrame{};
  }
  if ((image = img.get()) == nullptr) co_return;
  image->color.a = to;
  image->setEnabled(!disableOnFinish);
}

namespace {

void registerUiFader() {
  registerComponent<UIFader>("UIFader").field("img", &UIFader::img).op("Fade", &UIFader::FadeCall);
}

}  // namespace

RS_REGISTER_TYPES(registerUiFader);

}  // namespace rs
