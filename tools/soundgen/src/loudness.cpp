/*
 * Measures signals as peak, RMS, mean and loudest-window level, and holds peaks under a ceiling.
 * The measuring functions leave their input alone and return linear values, which toDb and fromDb
 * convert. Both limit overloads reduce the signal to one level per sample, let limiterGain turn
 * these levels into a gain curve, and multiply the samples by it in place. Sums are kept in double
 * so that long signals do not lose small samples to rounding.
 */
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "filters.h"

namespace rs::soundgen {

double toDb(double linear) {
  // Silence would give minus infinity. The floor joins the curve without a step, since 20 *
  // log10(1e-12) is exactly -240.
  return linear <= 1e-12 ? -240.0 : 20.0 * std::log10(linear);
}
double fromDb(double db) {
  return std::pow(10.0, db / 20.0);
}

double peakOf(const Mono& signal) {
  double peak = 0.0;
  for (float s : signal) peak = std::max(peak, static_cast<double>(std::fabs(s)));
  return peak;
}

double peakOf(const Stereo& signal) {
  return std::max(peakOf(signal.left), peakOf(signal.right));
}

double rmsOf(const Mono& signal) {
  if (signal.empty()) return 0.0;
  double sum = 0.0;
  for (float s : signal) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / signal.size());
}

double rmsOf(const Stereo& signal) {
  const double l = rmsOf(signal.left);
  const double r = rmsOf(signal.right);
  // Averages the power of the channels, not their levels: 0.6 on the left and silence on the right
  // give about 0.42, not 0.3.
  return std::sqrt((l * l + r * r) / 2.0);
}

// Signs are kept, so a clean oscillation averages to about 0 and what remains is the DC offset.
double meanOf(const Mono& signal) {
  if (signal.empty()) return 0.0;
  double sum = 0.0;
  for (float s : signal) sum += s;
  return sum / signal.size();
}

Mono kWeighted(const Mono& signal) {
  // Both filters are created per call and so start from rest; results do not depend on what was
  // measured before.
  Biquad head = Biquad::highShelf(1680.0, 4.0);
  Biquad low = Biquad::highPass(38.0, 0.5);
  Mono out(signal.size());
  for (std::size_t i = 0; i < signal.size(); ++i) out[i] = low.process(head.process(signal[i]));
  return out;
}

double loudestWindowRms(const Mono& signal, double windowSeconds) {
  const std::size_t window = std::max<std::size_t>(1, samplesFor(windowSeconds));
  // A signal no longer than the window is still divided by the full window, as if padded with
  // silence. A constant 1.0 lasting 25 ms in a 50 ms window gives about 0.71, so very short clicks
  // do not count as loud as sustained sounds.
  if (signal.size() <= window) {
    double sum = 0.0;
    for (float s : signal) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / window);
  }
  double sum = 0.0;
  for (std::size_t i = 0; i < window; ++i) sum += static_cast<double>(signal[i]) * signal[i];
  double loudest = sum;
  // Slides the window by adding the sample that enters and removing the one that leaves, so the
  // cost does not grow with the window length.
  for (std::size_t i = window; i < signal.size(); ++i) {
    sum += static_cast<double>(signal[i]) * signal[i];
    sum -= static_cast<double>(signal[i - window]) * signal[i - window];
    loudest = std::max(loudest, sum);
  }
  return std::sqrt(std::max(0.0, loudest) / window);
}

namespace {

constexpr double kLookAheadSeconds = 0.0015;
constexpr double kReleaseSeconds = 0.06;

// Gain per sample that keeps |level[i]| * gain[i] <= ceiling.
std::vector<double> limiterGain(const std::vector<double>& level, double ceiling) {
  const std::size_t n = level.size();
  if (n == 0) return {};
  const std::size_t reach = samplesFor(kLookAheadSeconds);
  std::vector<double> needed(n);
  // A level of 1.25 under a ceiling of 1.0 needs a gain of 0.8; anything at or below the ceiling
  // needs none. The strict comparison also avoids dividing by a level of zero.
  for (std::size_t i = 0; i < n; ++i) needed[i] = level[i] > ceiling ? ceiling / level[i] : 1.0;

  // Minimum over [i - reach, i + reach] (monotonic deque), then a box average over the same
  // span: every sample in the box is at most the needed gain at its centre, so the average is
  // too, and the gain now ramps in over the look-ahead instead of stepping.
  std::vector<double> lowest(n);
  // Holds indices whose needed gains increase from front to back, so the front is the minimum. An
  // earlier entry that is no smaller than the new one can never be the minimum again and is
  // dropped.
  std::deque<std::size_t> window;
  for (std::size_t j = 0; j < n + reach; ++j) {
    if (j < n) {
      while (!window.empty() && needed[window.back()] >= needed[j]) window.pop_back();
      window.push_back(j);
    }
    if (j >= reach) {
      // The window around i is complete only after reading reach samples past it, so results lag
      // by reach and the loop runs that far beyond the end. Expiry is tested by adding to the
      // index because subtracting could wrap below zero.
      const std::size_t i = j - reach;
      while (window.front() + 2 * reach < j) window.pop_front();
      lowest[i] = needed[window.front()];
    }
  }
  // Past either end the box repeats the edge minimum, which still bounds the needed gain there.
  const auto lowestAt = [&](long k) {
    return lowest[static_cast<std::size_t>(std::clamp<long>(k, 0, static_cast<long>(n) - 1))];
  };
  const long r = static_cast<long>(reach);
  std::vector<double> smooth(n);
  double sum = 0.0;
  // Fills the box of 2r + 1 values around sample 0; the loop below then shifts it by one value per
  // sample. Signed indices are needed since the box begins before the signal.
  for (long k = -r; k <= r; ++k) sum += lowestAt(k);
  for (std::size_t i = 0; i < n; ++i) {
    smooth[i] = sum / static_cast<double>(2 * r + 1);
    const long c = static_cast<long>(i);
    sum += lowestAt(c + r + 1) - lowestAt(c - r);
  }
  const double release = 1.0 - std::exp(-1.0 / (kReleaseSeconds * kSampleRate));
  double gain = 1.0;
  for (std::size_t i = 0; i < n; ++i) {
    // The gain falls at once with the smoothed curve but climbs back only by a small share of what
    // is missing, about 1/2646 per sample at 44.1 kHz. Taking the minimum keeps it from ever
    // exceeding the smoothed curve.
    gain = std::min(smooth[i], gain + (1.0 - gain) * release);
    smooth[i] = gain;
  }
  return smooth;
}

}  // namespace

void limit(Mono& signal, double ceiling) {
  std::vector<double> level(signal.size());
  for (std::size_t i = 0; i < signal.size(); ++i) level[i] = std::fabs(signal[i]);
  const std::vector<double> gain = limiterGain(level, ceiling);
  for (std::size_t i = 0; i < signal.size(); ++i)
    signal[i] = static_cast<float>(signal[i] * gain[i]);
}

void limit(Stereo& signal, double ceiling) {
  std::vector<double> level(signal.size());
  for (std::size_t i = 0; i < signal.size(); ++i)
    level[i] = std::max(std::fabs(signal.left[i]), std::fabs(signal.right[i]));
  const std::vector<double> gain = limiterGain(level, ceiling);
  for (std::size_t i = 0; i < signal.size(); ++i) {
    signal.left[i] = static_cast<float>(signal.left[i] * gain[i]);
    signal.right[i] = static_cast<float>(signal.right[i] * gain[i]);
  }
}

}  // namespace rs::soundgen
