#pragma once
// A small random source defined entirely here. The standard library's distributions are
// implementation-defined, so they would break "same seed, same bytes" across toolchains.
#include <cmath>
#include <cstdint>
#include <string_view>

namespace rs::soundgen {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  // splitmix64: good enough statistically for noise, and trivially reproducible.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [0, 1).
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  // Uniform in [-1, 1).
  double bipolar() { return uniform() * 2.0 - 1.0; }
  double range(double low, double high) { return low + (high - low) * uniform(); }
  // Standard normal (Box-Muller); one value per call keeps the stream position obvious.
  double gaussian() {
    double u1 = uniform();
    if (u1 < 1e-300) u1 = 1e-300;
    const double u2 = uniform();
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
  }

  // Each sound draws from its own stream, so adding or changing one sound never changes
  // the bytes of another.
  static std::uint64_t seedFor(std::uint64_t base, std::string_view name) {
    std::uint64_t h = 0xCBF29CE484222325ull;  // FNV-1a
    for (char c : name) {
      h ^= static_cast<unsigned char>(c);
      h *= 0x100000001B3ull;
    }
    return h ^ (base * 0x9E3779B97F4A7C15ull);
  }

 private:
  std::uint64_t state_;
};

}  // namespace rs::soundgen
