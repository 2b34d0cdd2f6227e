/*
 * Sound sources that yield one sample per next call, plus the conversion from MIDI note to
 * frequency. Each object keeps its own phase or filter memory, so it serves one voice and is
 * called once per output sample; taking hz on each call lets pitch glide without a jump.
 */
#include "oscillators.h"

#include <cmath>

#include "signal.h"

namespace rs::soundgen {

namespace {
// Smooths the step of a discontinuity that falls within one sample of phase t.
double polyBlep(double t, double dt) {
  if (dt <= 0.0) return 0.0;
  if (t < dt) {
    // The correction runs from -1 at the step to 0 one sample later; the branch below mirrors it,
    // rising from 0 to 1.
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

double Phase::increment(double hz) {
  return hz / kSampleRate;
}

double Phase::advance(double hz) {
  const double current = value_;
  value_ += increment(hz);
  // floor wraps the phase into one cycle even if hz is negative or steps over several cycles.
  value_ -= std::floor(value_);
  return current;
}

float SineOsc::next(double hz) {
  return static_cast<float>(std::sin(kTwoPi * phase_.advance(hz)));
}

float SawOsc::next(double hz) {
  const double dt = Phase::increment(hz);
  last_ = phase_.advance(hz);
  // The saw falls at the wrap, so the correction is subtracted: at phase 0, -1 becomes 0, the
  // middle of the jump.
  return static_cast<float>(2.0 * last_ - 1.0 - polyBlep(last_, dt));
}

float PulseOsc::next(double hz, double width) {
  const double dt = Phase::increment(hz);
  const double t = phase_.advance(hz);
  double value = t < width ? 1.0 : -1.0;
  value += polyBlep(t, dt);
  // Moves the falling edge to phase 0, where polyBlep expects it.
  double shifted = t - width + 1.0;
  shifted -= std::floor(shifted);
  value -= polyBlep(shifted, dt);
  // Remove the DC a narrow pulse carries.
  return static_cast<float>(value - (2.0 * width - 1.0));
}

float TriangleOsc::next(double hz) {
  const double t = phase_.advance(hz);
  return static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
}

float PinkNoise::next(Rng& rng) {
  // Paul Kellet's refined filter.
  const double white = rng.bipolar();
  b_[0] = 0.99886 * b_[0] + white * 0.0555179;
  b_[1] = 0.99332 * b_[1] + white * 0.0750759;
  b_[2] = 0.96900 * b_[2] + white * 0.1538520;
  b_[3] = 0.86650 * b_[3] + white * 0.3104856;
  b_[4] = 0.55000 * b_[4] + white * 0.5329522;
  b_[5] = -0.7616 * b_[5] - white * 0.0168980;
  const double pink = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + white * 0.5362;
  // Stored after the sum, so the next call adds this sample's white noise one sample late.
  b_[6] = white * 0.115926;
  return static_cast<float>(pink * 0.11);
}

float BrownNoise::next(Rng& rng) {
  // Dividing by 1.02 leaks a little each time, so the random walk cannot drift away.
  state_ = (state_ + 0.02 * rng.bipolar()) / 1.02;
  return static_cast<float>(state_ * 3.5);
}

double midiToHz(double midiNote) {
  return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

}  // namespace rs::soundgen
