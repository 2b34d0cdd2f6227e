// Where mixed sound goes: a sound card through OpenAL, OpenAL's loopback into memory, or
// nowhere. The mixer keeps all playing state itself and only tells the output what to voice,
// so every output behaves the same to the game.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"

namespace rs {

// What one voice sounds like right now.
struct VoiceMix {
  float gain = 1;   // linear, everything but the master gain folded in
  float pitch = 1;  // playback speed factor
  bool loop = false;
  Vec3 direction;  // listener frame (+x right, -z ahead); zero is centred
  bool operator==(const VoiceMix&) const = default;
};

using VoiceId = uint32_t;  // 0 is "no voice"

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual std::string kind() const = 0;  // "device", "loopback" or "silent"

  // Starts `clip` from its beginning. May return 0 when the output has no voice left; the
  // mixer then keeps the sound playing silently.
  virtual VoiceId startVoice(const AudioClipPtr& clip, const VoiceMix& mix) = 0;
  virtual void updateVoice(VoiceId voice, const VoiceMix& mix) = 0;
  virtual void stopVoice(VoiceId voice) = 0;  // cuts it off now
  // The mixer's clock says the voice has ended; the output may let its last samples drain.
  virtual void releaseVoice(VoiceId voice) = 0;
  virtual void setMasterGain(float gain) = 0;
  // Called once per frame with the frame's unscaled length.
  virtual void advance(double seconds) = 0;
};

enum class SoundOutputKind {
  Device,    // the default sound card; silent when there is none
  Loopback,  // OpenAL mixes into memory, paced by advance(); silent when unavailable
  Silent,
};

// Never fails: falls back to a silent output and logs why.
std::unique_ptr<SoundOutput> openSoundOutput(SoundOutputKind kind);

}  // namespace rs
