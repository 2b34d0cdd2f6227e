/*
 * Shapes the parameter with a sine, cosine or cubic curve before a linear interpolation, and
 * registers the three functions by name.
 */
#include "combat/math_utilities.h"

#include <cmath>

#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"

namespace rs {

float MathUtilities::Sinerp(float start, float end, float value) {
  // The clamp acts on the sine, not on `value`, so callers keep `value` within 0 to 1: from 0 to
  // 10, 0.5 gives about 7.07, while 2 is back near 0.
  return lerp(start, end, clamp01(std::sin(value * kPi * 0.5f)));
}

float MathUtilities::Coserp(float start, float end, float value) {
  return lerp(start, end, clamp01(1.0f - std::cos(value * kPi * 0.5f)));
}

float MathUtilities::CoSinLerp(float start, float end, float value) {
  return lerp(start, end, clamp01(value * value * (3.0f - 2.0f * value)));
}

namespace {

void registerMathUtilities() {
  registerStatics<MathUtilities>("MathUtilities")
      .staticOp("Sinerp", &MathUtilities::Sinerp)
      .staticOp("Coserp", &MathUtilities::Coserp)
      .staticOp("CoSinLerp", &MathUtilities::CoSinLerp);
}

}  // namespace

RS_REGISTER_TYPES(registerMathUtilities);

}  // namespace rs
