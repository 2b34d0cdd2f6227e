#pragma once
// Amplitude and parameter shapes over time, all in seconds.
#include <initializer_list>
#include <utility>
#include <vector>

namespace rs::soundgen {

// e^(-t/tau): the natural decay of anything struck.
float decay(double t, double tau);

// A short raised-cosine rise, then an exponential decay. The rise keeps attacks sharp
// without the click of a sample jumping from zero.
float strike(double t, double attack, double tau);

// A bell from 0 up to 1 and back to 0 over length, peaking at peakAt (0..1 of length).
float swell(double t, double length, double peakAt);

struct Adsr {
  double attack = 0.01;
  double decay = 0.1;
  float sustain = 0.7f;
  double release = 0.2;

  // Level at t seconds after note-on for a note held for `held` seconds.
  float at(double t, double held) const;
  // Seconds until the note is silent.
  double length(double held) const { return held + release; }
};

// Piecewise-linear breakpoints (time, value), held flat past either end.
class Curve {
 public:
  Curve(std::initializer_list<std::pair<double, double>> points);
  double at(double t) const;

 private:
  std::vector<std::pair<double, double>> points_;
};

}  // namespace rs::soundgen
