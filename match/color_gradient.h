// A colour over a 0..1 parameter, authored as keys: [[time, colour], ...] sorted by time.
// Between keys it blends linearly; before the first and after the last it holds.
#pragma once

#include <vector>

#include "platform/core/convert.h"
#include "platform/core/math.h"

namespace rs {

struct ColorGradient {
  struct Key {
    float time = 0;
    Color color;
  };
  std::vector<Key> keys;

  Color evaluate(float t) const;
};

template <>
struct Convert<ColorGradient> {
  static Json toJson(const ColorGradient& g);
  static void fromJson(const Json& j, ColorGradient& out);
  static std::string typeName() { return "an array of [time, colour] keys in time order"; }
};

}  // namespace rs
