// Easing between two values; the parameter is clamped to [0, 1] by the final interpolation.
#pragma once

namespace rs {

class MathUtilities {
 public:
  static float Sinerp(float start, float end, float value);     // fast start, slow end
  static float Coserp(float start, float end, float value);     // slow start, fast end
  static float CoSinLerp(float start, float end, float value);  // smooth start and end
};

}  // namespace rs
