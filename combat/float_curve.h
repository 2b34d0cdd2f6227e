// A curve of one value over time, authored as keys: [[time, value], ...] sorted by time.
// Between keys it interpolates linearly; before the first and after the last it holds.
#pragma once

#include <vector>

#include "platform/core/convert.h"

namespace rs {

struct CurveKey {
  float time = 0;
  float value = 0;
};

struct FloatCurve {
  std::vector<CurveKey> keys;

  float evaluate(float time) const;
};

template <>
struct Convert<FloatCurve> {
  static Json toJson(const FloatCurve& c);
  static void fromJson(const Json& j, FloatCurve& out);
  static std::string typeName() { return "an array of [time, value] keys in time order"; }
};

}  // namespace rs
