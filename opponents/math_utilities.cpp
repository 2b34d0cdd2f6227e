/*
 * Interpolates between two values along three easing curves, each of which reshapes `value` into a
 * fraction for one shared linear step.
 */
#include "opponents/math_utilities.h"

#include <cmath>

#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"

namespace rs {
namespace {

// The clamp applies to the reshaped fraction, not to the caller's `value`.
float clampedLerp(float a, float b, float u) { return a + (b - a) * clamp01(u); }

}  // namespace

float MathUtilities::Sinerp(float start, float end, float value) {
  // Fast, then slowing: 0.5 gives sin 45° = 0.71 of the way.
  return clampedLerp(start, end, std::sin(value * kPi * 0.5f));
}

float MathUtilities::Coserp(float start, float end, float value) {
  // Slow, then speeding up: 0.5 gives 0.29.
  return clampedLerp(start, end, 1.0f - std::cos(value * kPi * 0.5f));
}

float MathUtilities::CoSinLerp(float start, float end, float value) {
  // Slow at both ends: 0.25 gives 0.0625 * 2.5 = 0.156.
  return clampedLerp(start, end, value * value * (3.0f - 2.0f * value));
}

namespace {

void registerMathUtilities() {
  registerStatics<MathUtilities>("MathUtilities")
      .staticOp("Sinerp", &MathUtilities::Sinerp)
      .staticOp("Coserp", &MathUtilities::Coserp)
      .staticOp("CoSinLerp", &MathUtilities::CoSinLerp);
}

}  // namespace

RS_REGISTER_TYPES(10, registerMathUtilities);

}  // namespace rs
