/*
 * Pure functions of time that give a level or parameter value for one instant. They keep no state
 * between calls, so a caller may evaluate them in any order.
 */
#include "envelope.h"

#include <algorithm>
#include <cmath>

#include "signal.h"

namespace rs::soundgen {

float decay(double t, double tau) {
  if (t < 0.0) return 0.f;
  return static_cast<float>(std::exp(-t / tau));
}

float strike(double t, double attack, double tau) {
  if (t < 0.0) return 0.f;
  if (t < attack) return static_cast<float>(0.5 - 0.5 * std::cos(kPi * t / attack));
  return decay(t - attack, tau);
}

float swell(double t, double length, double peakAt) {
  if (t <= 0.0 || t >= length) return 0.f;
  const double u = t / length;
  // Keeps both divisions below away from zero when the peak is asked for at either end.
  const double p = std::clamp(peakAt, 0.01, 0.99);
  const double x = u < p ? u / p : (1.0 - u) / (1.0 - p);
  return static_cast<float>(0.5 - 0.5 * std::cos(kPi * x));
}

float Adsr::at(double t, double held) const {
  auto beforeRelease = [&](double time) -> double {
    if (time < attack) return time / attack;
    const double d = time - attack;
    if (d < decay) return 1.0 + (sustain - 1.0) * (d / decay);
    return sustain;
  };
  if (t < 0.0) return 0.f;
  if (t < held) return static_cast<float>(beforeRelease(t));
  // A note let go early releases from the level it had reached: with the default attack, held =
  // 0.005 starts the release at 0.5, not at sustain.
  const double releaseFrom = beforeRelease(held);
  const double r = (t - held) / release;
  if (r >= 1.0) return 0.f;
  // Exponential-looking release that still reaches zero exactly.
  return static_cast<float>(releaseFrom * (1.0 - r) * (1.0 - r));
}

Curve::Curve(std::initializer_list<std::pair<double, double>> points) : points_(points) {}

// Points must be in ascending time. Two points at the same time make a jump: the first value holds
// at that instant, the second just after it.
double Curve::at(double t) const {
  if (points_.empty()) return 0.0;
  if (t <= points_.front().first) return points_.front().second;
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const auto& [t1, v1] = points_[i];
    if (t <= t1) {
      const auto& [t0, v0] = points_[i - 1];
      const double span = t1 - t0;
      return span <= 0.0 ? v1 : v0 + (v1 - v0) * (t - t0) / span;
    }
  }
  return points_.back().second;
}

}  // namespace rs::soundgen
