/*
 * Opens the requested kind of output and puts the silent one in its place when OpenAL returns
 * nullptr, so the caller gets a usable object either way.
 */
#include "platform/audio/sound_output.h"

#include "platform/audio/openal_output.h"
#include "platform/audio/silent_output.h"
#include "platform/core/log.h"

namespace rs {

std::unique_ptr<SoundOutput> openSoundOutput(SoundOutputKind kind) {
  constexpr int kLoopbackRate = 48000;
  std::string why;
  std::unique_ptr<SoundOutput> output;
  switch (kind) {
    case SoundOutputKind::Device:
      output = OpenAlOutput::openDevice(why);
      break;
    case SoundOutputKind::Loopback:
      output = OpenAlOutput::openLoopback(kLoopbackRate, why);
      break;
    case SoundOutputKind::Silent:
      // Returns at once because silence was asked for, so no failure is logged.
      return std::make_unique<SilentOutput>();
  }
  if (output) return output;
  log("sound: " + why + "; playing silently");
  return std::make_unique<SilentOutput>();
}

}  // namespace rs
