// A SoundOutput that remembers what the mixer asked of it, voice by voice.
#pragma once

#include <map>

#include "platform/audio/sound_output.h"

namespace rs::test {

// Records calls in place of playing: startVoice stores a Voice under the next id, counting from 1,
// and later calls change that entry. Entries are never erased, so voices.size() is the number of
// starts.
class FakeSoundOutput final : public SoundOutput {
 public:
  struct Voice {
    AudioClipPtr clip;
    VoiceMix mix;
    bool stopped = false;   // cut off
    bool released = false;  // ran out
  };

  std::string kind() const override { return "fake"; }
  VoiceId startVoice(const AudioClipPtr& clip, const VoiceMix& mix) override {
    voices[++last] = {clip, mix};
    return last;
  }
  void updateVoice(VoiceId voice, const VoiceMix& mix) override { voices.at(voice).mix = mix; }
  // Id 0 means no voice and is ignored; another unknown id makes at() throw.
  void stopVoice(VoiceId voice) override {
    if (voice) voices.at(voice).stopped = true;
  }
  void releaseVoice(VoiceId voice) override {
    if (voice) voices.at(voice).released = true;
  }
  void setMasterGain(float gain) override { masterGain = gain; }
  void advance(double seconds) override { advanced += seconds; }

  std::map<VoiceId, Voice> voices;
  VoiceId last = 0;
  float masterGain = -1;
  double advanced = 0;
};

}  // namespace rs::test
