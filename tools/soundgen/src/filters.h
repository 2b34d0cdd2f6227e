#pragma once
// Filters in double precision state: long decays in float state drift into audible noise.
#include "signal.h"

namespace rs::soundgen {

// Second-order section with the usual cookbook shapes; for fixed settings.
class Biquad {
 public:
  static Biquad lowPass(double hz, double q = 0.7071);
  static Biquad highPass(double hz, double q = 0.7071);
  // Unity gain at the centre frequency.
  static Biquad bandPass(double hz, double q);
  static Biquad peak(double hz, double q, double gainDb);
  static Biquad highShelf(double hz, double gainDb);
  static Biquad lowShelf(double hz, double gainDb);

  float process(float x);
  void processAll(Mono& signal);
  void reset() { z1_ = z2_ = 0.0; }

 private:
  Biquad(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_, b1_, b2_, a1_, a2_;
  double z1_ = 0.0, z2_ = 0.0;
};

// Trapezoidal state-variable filter: stays stable while its cutoff moves every sample, which
// whooshes, formant glides and filter sweeps need.
class StateVariable {
 public:
  struct Outputs {
    float low;
    float band;  // unity gain at the centre frequency
    float high;
  };
  void set(double hz, double q);
  Outputs process(float x);
  void reset() { s1_ = s2_ = 0.0; }

 private:
  double g_ = 0.0, k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
  double s1_ = 0.0, s2_ = 0.0;
};

class OnePoleLowPass {
 public:
  void set(double hz);
  float process(float x);

 private:
  double coefficient_ = 1.0;
  double state_ = 0.0;
};

}  // namespace rs::soundgen
