// OpenAL Soft behind SoundOutput: the sound card on desktop and phone, or the loopback device
// that mixes into memory at the pace of the frame clock (headless runs and level tests).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/sound_output.h"

namespace rs {

class OpenAlOutput final : public SoundOutput {
 public:
  // nullptr when OpenAL cannot give what was asked; `why` then says what failed.
  static std::unique_ptr<OpenAlOutput> openDevice(std::string& why);
  static std::unique_ptr<OpenAlOutput> openLoopback(int sampleRate, std::string& why);
  ~OpenAlOutput() override;

  std::string kind() const override;
  VoiceId startVoice(const AudioClipPtr& clip, const VoiceMix& mix) override;
  void updateVoice(VoiceId voice, const VoiceMix& mix) override;
  void stopVoice(VoiceId voice) override;
  void releaseVoice(VoiceId voice) override;
  void setMasterGain(float gain) override;
  void advance(double seconds) override;

  // Loopback only: keep what advance() renders (interleaved stereo floats, left first) so a
  // test can measure it.
  void setCapture(bool on);
  std::vector<float> takeCaptured();
  int sampleRate() const;

 private:
  struct State;  // OpenAL's types stay in the .cpp
  explicit OpenAlOutput(std::unique_ptr<State> state);
  std::unique_ptr<State> s_;
};

}  // namespace rs
