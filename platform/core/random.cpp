/*
 * Scales raw 32-bit engine outputs into ranges, counting each one taken.
 */
#include "platform/core/random.h"

namespace rs {

void Random::setSeed(uint64_t seed) {
  seed_ = seed;
  draws_ = 0;
  engine_.seed(static_cast<uint32_t>(seed ^ (seed >> 32)));
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  uint64_t r = engine_();
  ++draws_;
  // Multiply and shift keeps the result below max: for span 10, r = 2147483648 gives offset 5.
  return static_cast<int>(min + static_cast<int64_t>((r * span) >> 32));
}

float Random::value() {
  ++draws_;
  return static_cast<float>(engine_() / 4294967295.0);
}

float Random::range(float min, float max) {
  return min + (max - min) * value();
}

}  // namespace rs
