#include "whooshes.h"

#include <cmath>

#include "envelope.h"
#include "filters.h"
#include "oscillators.h"

namespace rs::soundgen {

namespace {

struct WhooshShape {
  double length;
  double peakAt;  // 0..1 of length: where the limb moves fastest
  double lowHz;   // band centre at rest
  double highHz;  // band centre at full speed
  double q;
  int pulses;     // a spinning limb passes the ear more than once
  float whistle;  // a faint tonal edge, as air over a hard edge
};

WhooshShape shapeOf(Swing swing) {
  switch (swing) {
    case Swing::Punch:
      return {0.19, 0.5, 480.0, 2300.0, 1.4, 1, 0.05f};
    case Swing::Kick:
      return {0.3, 0.5, 340.0, 1600.0, 1.3, 1, 0.04f};
    case Swing::JumpKick:
      return {0.52, 0.55, 280.0, 1450.0, 1.2, 2, 0.04f};
    case Swing::Weapon:
      return {0.34, 0.55, 220.0, 1050.0, 1.6, 1, 0.08f};
  }
  return {0.25, 0.5, 400.0, 1800.0, 1.3, 1, 0.05f};
}

}  // namespace

Mono renderSwing(Swing swing, Rng& rng) {
  const WhooshShape s = shapeOf(swing);
  Mono out = silence(s.length);
  StateVariable band, whistleBand;
  PinkNoise pink;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = secondsOf(i);
    const double u = t / s.length;
    double speed = swell(t, s.length, s.peakAt);
    if (s.pulses > 1) speed *= 0.55 + 0.45 * std::pow(std::sin(kPi * s.pulses * u), 2.0);
    // Pitch follows speed geometrically, the way a passing rush of air rises and falls.
    const double centre = s.lowHz * std::pow(s.highHz / s.lowHz, speed);
    band.set(centre, s.q);
    whistleBand.set(centre * 1.5, 12.0);
    const float noise = 0.6f * pink.next(rng) * 3.f + 0.4f * whiteNoise(rng);
    const float air = band.process(noise).band;
    const float edge = whistleBand.process(whiteNoise(rng)).band;
    out[i] = static_cast<float>(speed * speed) * (air + edge * s.whistle * 6.f);
  }
  return out;
}

}  // namespace rs::soundgen
