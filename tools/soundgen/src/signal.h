#pragma once
// Sample buffers and the few operations every recipe uses to assemble them.
#include <cstddef>
#include <vector>

namespace rs::soundgen {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

using Mono = std::vector<float>;

struct Stereo {
  Mono left;
  Mono right;

  std::size_t size() const { return left.size(); }
  void resize(std::size_t samples) {
    left.resize(samples, 0.f);
    right.resize(samples, 0.f);
  }
};

std::size_t samplesFor(double seconds);
double secondsOf(std::size_t samples);
Mono silence(double seconds);

// Adds src into dst starting at atSeconds; dst grows when src runs past its end.
void mixInto(Mono& dst, const Mono& src, double atSeconds, float gain = 1.f);
// Pans a mono source into a stereo bus with an equal-power law; pan runs from -1 (left) to 1.
void mixInto(Stereo& dst, const Mono& src, double atSeconds, float gain, float pan);
void mixInto(Stereo& dst, const Stereo& src, double atSeconds, float gain);

void scale(Mono& signal, float gain);
void scale(Stereo& signal, float gain);

// Raised-cosine ramps: a linear ramp of a few milliseconds still clicks on low sine bodies.
void fadeIn(Mono& signal, double seconds);
void fadeOut(Mono& signal, double seconds);

// Cuts the tail once it stays below thresholdDb (relative to the peak) for good.
void trimTail(Mono& signal, double thresholdDb);

// Soft saturation that keeps small signals linear: adds density to hits without hard edges.
float saturate(float x, float drive);

}  // namespace rs::soundgen
