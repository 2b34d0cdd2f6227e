/*
 * Evaluates a keyed curve and converts it to and from JSON; evaluate walks the keys from the front
 * and relies on the time order that fromJson enforces.
 */
#include "combat/float_curve.h"

namespace rs {

float FloatCurve::evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const CurveKey& a = keys[i - 1];
    const CurveKey& b = keys[i];
    // Skipping passed keys leaves t after a and no later than b. For keys [0, 0] and [2, 10], t =
    // 0.5 gives 0 + 10 * 0.25 = 2.5.
    if (t > b.time) continue;
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    return a.value + (b.value - a.value) * ((t - a.time) / span);
  }
  return keys.back().value;
}

Json Convert<FloatCurve>::toJson(const FloatCurve& c) {
  Json out = Json::array();
  for (const CurveKey& k : c.keys) out.push_back({k.time, k.value});
  return out;
}

void Convert<FloatCurve>::fromJson(const Json& j, FloatCurve& out) {
  if (!j.is_array()) detail::conversionFailed(typeName(), j);
  FloatCurve curve;
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& key = j[i];
    if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number())
      throw ConvertError("expected a key [time, value], got " + key.dump(),
                         "/" + std::to_string(i));
    CurveKey k{key[0].get<float>(), key[1].get<float>()};
    // Equal times are accepted and make a step: [1, 5] then [1, 9] gives 5 at t = 1 and continues
    // from 9 afterwards.
    if (!curve.keys.empty() && k.time < curve.keys.back().time)
      throw ConvertError("keys must be in time order: " + std::to_string(k.time) + " comes after " +
                             std::to_string(curve.keys.back().time),
                         "/" + std::to_string(i));
    curve.keys.push_back(k);
  }
  // The target changes only once every key has passed.
  out = std::move(curve);
}

}  // namespace rs
