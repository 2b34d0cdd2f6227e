/*
 * Turns a dry signal into its reverberated part only. Each sample is scaled down and fed to
 * parallel feedback combs, whose sum then runs through allpasses in series. Delay lines and filter
 * stores live in the Room and carry over between calls, so a second call continues the first one's
 * tail. Output is as long as the input, so a caller who wants the tail must pad with silence
 * first.
 */
#include "reverb.h"

namespace rs::soundgen {

namespace {
// Mutually prime delay lengths in samples at 44.1 kHz; the right channel is offset so the two
// sides decorrelate.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassLengths[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr float kInputGain = 0.015f;
}  // namespace

float Room::Comb::process(float x, float feedback, float damp) {
  const float out = buffer[index];
  // One-pole low-pass inside the loop: each trip round the delay loses more treble, so the tail
  // darkens as it fades.
  store = out * (1.f - damp) + store * damp;
  buffer[index] = x + store * feedback;
  if (++index == buffer.size()) index = 0;
  return out;
}

float Room::Allpass::process(float x) {
  const float delayed = buffer[index];
  buffer[index] = x + delayed * 0.5f;
  if (++index == buffer.size()) index = 0;
  return delayed - x;
}

float Room::Channel::process(float x, float feedback, float damp) {
  float sum = 0.f;
  for (Comb& c : combs) sum += c.process(x, feedback, damp);
  for (Allpass& a : allpasses) sum = a.process(sum);
  return sum;
}

Room::Channel Room::makeChannel(int spread) const {
  Channel channel;
  for (int length : kCombLengths) channel.combs.push_back({std::vector<float>(length + spread)});
  for (int length : kAllpassLengths)
    channel.allpasses.push_back({std::vector<float>(length + spread)});
  return channel;
}

Room::Room(const RoomSettings& settings)
    : settings_(settings), left_(makeChannel(0)), right_(makeChannel(kStereoSpread)) {}

Stereo Room::process(const Stereo& input) {
  // Size 0..1 maps to 0.7..0.98 (0.5 gives 0.84); staying below 1 is what makes the combs decay.
  const float feedback = static_cast<float>(settings_.size * 0.28 + 0.7);
  const float damp = static_cast<float>(settings_.damping * 0.4);
  // Width 1 gives 1 and 0, keeping the sides apart; width 0 gives 0.5 and 0.5, making both outputs
  // equal.
  const float wet1 = static_cast<float>(0.5 + settings_.width / 2.0);
  const float wet2 = static_cast<float>((1.0 - settings_.width) / 2.0);
  Stereo out;
  out.resize(input.size());
  for (std::size_t i = 0; i < input.size(); ++i) {
    const float in = (input.left[i] + input.right[i]) * kInputGain;
    const float l = left_.process(in, feedback, damp);
    const float r = right_.process(in, feedback, damp);
    out.left[i] = l * wet1 + r * wet2;
    out.right[i] = r * wet1 + l * wet2;
  }
  return out;
}

// Runs on the left channel's state alone. Doubling the input matches the stereo path, which adds
// two sides.
Mono Room::process(const Mono& input) {
  const float feedback = static_cast<float>(settings_.size * 0.28 + 0.7);
  const float damp = static_cast<float>(settings_.damping * 0.4);
  Mono out(input.size());
  for (std::size_t i = 0; i < input.size(); ++i)
    out[i] = left_.process(input[i] * kInputGain * 2.f, feedback, damp);
  return out;
}

}  // namespace rs::soundgen
