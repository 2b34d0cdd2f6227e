/*
 * Filters that take one sample at a time and carry their state from call to call, so each signal
 * or channel needs its own instance. Biquad gets its coefficients once from a factory function,
 * while StateVariable and OnePoleLowPass are tuned through set, which leaves their state alone and
 * can be called between samples.
 */
#include "filters.h"

#include <algorithm>
#include <cmath>

namespace rs::soundgen {

namespace {
// Stops short of half the sample rate, where the tangent in StateVariable::set would blow up and
// the sine in anglesFor would fall to zero.
double clampHz(double hz) {
  return std::clamp(hz, 10.0, kSampleRate * 0.45);
}

struct Angles {
  double cosw;
  double alpha;
};
Angles anglesFor(double hz, double q) {
  const double w = kTwoPi * clampHz(hz) / kSampleRate;
  return {std::cos(w), std::sin(w) / (2.0 * q)};
}
}  // namespace

// Dividing by a0 once here leaves process with only five multiplications.
Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::lowPass(double hz, double q) {
  const auto [c, a] = anglesFor(hz, q);
  return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::highPass(double hz, double q) {
  const auto [c, a] = anglesFor(hz, q);
  return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::bandPass(double hz, double q) {
  const auto [c, a] = anglesFor(hz, q);
  return Biquad(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::peak(double hz, double q, double gainDb) {
  const auto [c, a] = anglesFor(hz, q);
  // Divides by 40, not 20, because g multiplies the numerator and divides the denominator, so the
  // centre gain is g squared. For 3 dB, g is about 1.19 and the gain about 1.41.
  const double g = std::pow(10.0, gainDb / 40.0);
  return Biquad(1 + a * g, -2 * c, 1 - a * g, 1 + a / g, -2 * c, 1 - a / g);
}

// Gain is 1 at zero frequency and g squared at half the sample rate; lowShelf is the mirror image.
Biquad Biquad::highShelf(double hz, double gainDb) {
  const double g = std::pow(10.0, gainDb / 40.0);
  const double w = kTwoPi * clampHz(hz) / kSampleRate;
  const double c = std::cos(w);
  const double a = std::sin(w) / 2.0 * std::sqrt(2.0);  // shelf slope 1
  const double r = 2.0 * std::sqrt(g) * a;
  return Biquad(g * ((g + 1) + (g - 1) * c + r), -2 * g * ((g - 1) + (g + 1) * c),
                g * ((g + 1) + (g - 1) * c - r), (g + 1) - (g - 1) * c + r,
                2 * ((g - 1) - (g + 1) * c), (g + 1) - (g - 1) * c - r);
}

Biquad Biquad::lowShelf(double hz, double gainDb) {
  const double g = std::pow(10.0, gainDb / 40.0);
  const double w = kTwoPi * clampHz(hz) / kSampleRate;
  const double c = std::cos(w);
  const double a = std::sin(w) / 2.0 * std::sqrt(2.0);
  const double r = 2.0 * std::sqrt(g) * a;
  return Biquad(g * ((g + 1) - (g - 1) * c + r), 2 * g * ((g - 1) - (g + 1) * c),
                g * ((g + 1) - (g - 1) * c - r), (g + 1) + (g - 1) * c + r,
                -2 * ((g - 1) + (g + 1) * c), (g + 1) + (g - 1) * c - r);
}

float Biquad::process(float x) {
  // Transposed direct form II.
  const double y = b0_ * x + z1_;
  // z1_ must take the old z2_ before the next line overwrites it.
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return static_cast<float>(y);
}

void Biquad::processAll(Mono& signal) {
  for (float& s : signal) s = process(s);
}

void StateVariable::set(double hz, double q) {
  g_ = std::tan(kPi * clampHz(hz) / kSampleRate);
  // The floor on q caps the damping at 20 and avoids a division by zero.
  k_ = 1.0 / std::max(q, 0.05);
  a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

// The high output is what remains after low and band, so the three add up to the input. Scaling
// the band by k_ is what gives it unity gain at the centre.
StateVariable::Outputs StateVariable::process(float x) {
  const double v3 = x - s2_;
  const double v1 = a1_ * s1_ + a2_ * v3;
  const double v2 = s2_ + a2_ * s1_ + a3_ * v3;
  s1_ = 2.0 * v1 - s1_;
  s2_ = 2.0 * v2 - s2_;
  return {static_cast<float>(v2), static_cast<float>(k_ * v1),
          static_cast<float>(x - k_ * v1 - v2)};
}

// The result lies between 0 and 1, so the state moves towards the input without overshooting it.
// Until set is called the coefficient is 1 and the input passes unchanged.
void OnePoleLowPass::set(double hz) {
  coefficient_ = 1.0 - std::exp(-kTwoPi * clampHz(hz) / kSampleRate);
}

float OnePoleLowPass::process(float x) {
  state_ += coefficient_ * (x - state_);
  return static_cast<float>(state_);
}

}  // namespace rs::soundgen
