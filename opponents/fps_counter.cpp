/*
 * Measures the frame rate by counting the frames that pass during a wait and dividing them by the
 * real time the wait took, then shows the rounded result. The object lives on only if the settings
 * load and ask for the readout.
 */
#include "opponents/fps_counter.h"

#include <cmath>

#include "combat/game_settings.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"

namespace rs {

void FPSCounter::onStart() {
  text = getComponent<Text>();
  std::optional<GameSettings> settings = GameSettings::load(world());
  if (!settings || !settings->showFPSCounter) {
    world().destroy(&object());
    return;
  }
  if (text) text->setEnabled(true);
  startRoutine("measure", measure());
}

Routine FPSCounter::measure() {
  for (;;) {
    const uint64_t frames = world().clock().frameCount;
    const double since = world().clock().realTime;
    co_await Seconds{frequency};
    // The measured time is used, not `frequency`, because a wait ends on a frame: 31 frames in
    // 0.52 s give 59.6, shown as 60.
    const double seconds = world().clock().realTime - since;
    // If no real time has passed, the previous reading stays and nothing is divided by zero.
    if (seconds > 0)
      FramesPerSec = static_cast<int>(
          std::lround(static_cast<double>(world().clock().frameCount - frames) / seconds));
    if (text) text->text = "FPS:" + std::to_string(FramesPerSec);
  }
}

namespace {

void registerFpsCounter() {
  registerComponent<FPSCounter>("FPSCounter")
      .field("frequency", &FPSCounter::frequency)
      .field("FramesPerSec", &FPSCounter::FramesPerSec);
}

}  // namespace

RS_REGISTER_TYPES(registerFpsCounter);

}  // namespace rs
