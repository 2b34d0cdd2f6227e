/*
 * Implements the timing, mixing, fading, trimming and saturation that sounds are assembled with.
 * Times in seconds become sample indexes through samplesFor, so the mixers, fades and trimming
 * round alike. Everything works in place on the caller's buffers except silence, which returns a
 * new one.
 */
#include "signal.h"

#include <algorithm>
#include <cmath>

namespace rs::soundgen {

// Rounds to the nearest sample; zero and negative times give 0, so a negative start mixes at the
// beginning.
std::size_t samplesFor(double seconds) {
  return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

double secondsOf(std::size_t samples) {
  return static_cast<double>(samples) / kSampleRate;
}

Mono silence(double seconds) {
  return Mono(samplesFor(seconds), 0.f);
}

void mixInto(Mono& dst, const Mono& src, double atSeconds, float gain) {
  const std::size_t start = samplesFor(atSeconds);
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

void mixInto(Stereo& dst, const Mono& src, double atSeconds, float gain, float pan) {
  // Maps pan -1..1 to an angle of 0..pi/2. Centre gives pi/4, so both gains are about 0.707 and
  // their squares still add up to 1.
  const double angle = (std::clamp(pan, -1.f, 1.f) + 1.0) * kPi / 4.0;
  const float leftGain = static_cast<float>(std::cos(angle)) * gain;
  const float rightGain = static_cast<float>(std::sin(angle)) * gain;
  const std::size_t start = samplesFor(atSeconds);
  if (dst.size() < start + src.size()) dst.resize(start + src.size());
  for (std::size_t i = 0; i < src.size(); ++i) {
    dst.left[start + i] += src[i] * leftGain;
    dst.right[start + i] += src[i] * rightGain;
  }
}

void mixInto(Stereo& dst, const Stereo& src, double atSeconds, float gain) {
  const std::size_t start = samplesFor(atSeconds);
  if (dst.size() < start + src.size()) dst.resize(start + src.size());
  for (std::size_t i = 0; i < src.size(); ++i) {
    dst.left[start + i] += src.left[i] * gain;
    dst.right[start + i] += src.right[i] * gain;
  }
}

void scale(Mono& signal, float gain) {
  for (float& s : signal) s *= gain;
}

void scale(Stereo& signal, float gain) {
  scale(signal.left, gain);
  scale(signal.right, gain);
}

namespace {
// Rises from 0 at i = 0 to 1 at i = length. Length must not be zero; the fades ensure this because
// their loops don't run when n is 0.
float rampAt(std::size_t i, std::size_t length) {
  return static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / length));
}
}  // namespace

void fadeIn(Mono& signal, double seconds) {
  const std::size_t n = std::min(samplesFor(seconds), signal.size());
  for (std::size_t i = 0; i < n; ++i) signal[i] *= rampAt(i, n);
}

void fadeOut(Mono& signal, double seconds) {
  const std::size_t n = std::min(samplesFor(seconds), signal.size());
  const std::size_t start = signal.size() - n;
  // Counts down from n to 1, so the first faded sample keeps full gain and the last ends just
  // above zero.
  for (std::size_t i = 0; i < n; ++i) signal[start + i] *= rampAt(n - i, n);
}

void trimTail(Mono& signal, double thresholdDb) {
  float peak = 0.f;
  for (float s : signal) peak = std::max(peak, std::fabs(s));
  // A silent or empty signal has no peak to measure against and is left at its full length.
  if (peak <= 0.f) return;
  // Decibels to an amplitude ratio: -60 gives 0.001 of the peak. The scan runs backwards, so quiet
  // gaps before the last loud sample survive.
  const float floor = peak * static_cast<float>(std::pow(10.0, thresholdDb / 20.0));
  std::size_t end = signal.size();
  while (end > 0 && std::fabs(signal[end - 1]) < floor) --end;
  // Keep a few milliseconds past the last loud sample for the closing fade.
  signal.resize(std::min(signal.size(), end + samplesFor(0.01)));
}

float saturate(float x, float drive) {
  if (drive <= 0.f) return x;
  // Dividing by tanh(drive) maps an input of 1 back to 1 whatever the drive.
  return std::tanh(x * drive) / std::tanh(drive);
}

}  // namespace rs::soundgen
