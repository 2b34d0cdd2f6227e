// The one seeded random source. Draws are defined here, not by the standard library's
// distributions, so the same seed gives the same match on every platform.
#pragma once

#include <cstdint>
#include <random>

namespace rs {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);
  uint64_t seed() const { return seed_; }
  // Draws made since the seed was set: with the seed, the source's whole state.
  uint64_t draws() const { return draws_; }

  // Integer in [min, max); returns min when max <= min.
  int range(int min, int max);
  // Float in [min, max], both ends included.
  float range(float min, float max);
  // Float in [0, 1], both ends included.
  float value();

 private:
  std::mt19937 engine_;
  uint64_t seed_ = 1;
  uint64_t draws_ = 0;
};

}  // namespace rs
