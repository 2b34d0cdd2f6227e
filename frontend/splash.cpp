/*
 * Runs the loading messages as one routine, started in onStart, that sleeps between steps and
 * launches the scene load at the last one.
 */
#include "frontend/splash.h"

#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"

namespace rs {

void Splash::onStart() {
  startRoutine("loadWithMessages", loadWithMessages(levelName));
}

void Splash::showMessage(const char* message) {
  if (Text* words = timepassStrings.get()) words->text = message;
}

Routine Splash::loadWithMessages(std::string target) {
  // The waits count game time, so a time scale left at 0 would hold the first message forever.
  world().setTimeScale(1);
  for (size_t i = 0; i < kSteps.size(); ++i) {
    // True at i = 3, after 2 + 2 + 2 = 6 seconds of game time.
    if (i + 1 == kSteps.size()) world().loadSceneAsync(target);
    showMessage(kSteps[i].message);
    co_await Seconds{kSteps[i].wait};
  }
}

namespace {

void registerSplash() {
  registerComponent<Splash>("Splash")
      .field("levelName", &Splash::levelName)
      .field("timepassStrings", &Splash::timepassStrings);
}

}  // namespace

RS_REGISTER_TYPES(registerSplash);

}  // namespace rs
