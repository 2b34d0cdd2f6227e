// A full-screen image whose alpha is animated to fade the match in or out (before a level is
// loaded, on a restart).
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace rs {

class Image;

class UIFader : public Component {
 public:
  enum class FADE { FadeIn = 0, FadeOut = 1 };  // FadeIn: alpha 1 to 0, then the image is off

  Ref<Image> img;

  // Does nothing without `img`. Waits `StartDelay` s of game time, then fades over
  // `fadeDuration` s.
  void Fade(FADE fadeDir, float fadeDuration, float StartDelay);
  // The by-name form (buttons, the driver): 0 FadeIn, 1 FadeOut.
  void FadeCall(int fadeDir, float fadeDuration, float StartDelay);

 private:
  Routine fadeRoutine(float from, float to, bool disableOnFinish, float duration, float delay);
};

}  // namespace rs
