// The output for machines without sound: it voices nothing. The mixer's own clock still
// decides what is playing and for how long.
#pragma once

#include "platform/audio/sound_output.h"

namespace rs {

class SilentOutput final : public SoundOutput {
 public:
  std::string kind() const override { return "silent"; }
  VoiceId startVoice(const AudioClipPtr&, const VoiceMix&) override { return ++lastVoice_; }
  void updateVoice(VoiceId, const VoiceMix&) override {}
  void stopVoice(VoiceId) override {}
  void releaseVoice(VoiceId) override {}
  void setMasterGain(float) override {}
  void advance(double) override {}

 private:
  VoiceId lastVoice_ = 0;
};

}  // namespace rs
