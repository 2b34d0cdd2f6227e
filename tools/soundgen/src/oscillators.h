#pragma once
// Band-limited oscillators and coloured noise. Aliasing is what makes synthetic sound harsh,
// so the saw and pulse use polyBLEP corrections.
#include "rng.h"

namespace rs::soundgen {

// A phase in cycles, [0, 1).
class Phase {
 public:
  explicit Phase(double start = 0.0) : value_(start) {}
  // Returns the phase before advancing by hz for one sample.
  double advance(double hz);
  double value() const { return value_; }
  // How far the phase moves per sample at hz, in cycles.
  static double increment(double hz);

 private:
  double value_;
};

class SineOsc {
 public:
  explicit SineOsc(double startPhase = 0.0) : phase_(startPhase) {}
  float next(double hz);

 private:
  Phase phase_;
};

class SawOsc {
 public:
  explicit SawOsc(double startPhase = 0.0) : phase_(startPhase) {}
  float next(double hz);
  // The phase the last sample was taken at, for sources that sync other things to the cycle.
  double lastPhase() const { return last_; }

 private:
  Phase phase_;
  double last_ = 0.0;
};

class PulseOsc {
 public:
  explicit PulseOsc(double startPhase = 0.0) : phase_(startPhase) {}
  float next(double hz, double width);

 private:
  Phase phase_;
};

class TriangleOsc {
 public:
  explicit TriangleOsc(double startPhase = 0.0) : phase_(startPhase) {}
  float next(double hz);

 private:
  Phase phase_;
};

// Pink (-3 dB/octave) noise: airier than white noise and gentler on the ear.
class PinkNoise {
 public:
  float next(Rng& rng);

 private:
  double b_[7] = {};
};

// Brown (-6 dB/octave) noise: rumble and body.
class BrownNoise {
 public:
  float next(Rng& rng);

 private:
  double state_ = 0.0;
};

inline float whiteNoise(Rng& rng) {
  return static_cast<float>(rng.bipolar());
}

double midiToHz(double midiNote);

}  // namespace rs::soundgen
