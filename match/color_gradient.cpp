/*
 * Looks up a blended colour in a list of timed keys and converts that list to and from JSON. The
 * lookup relies on the keys being in time order, which the JSON reader enforces; code that fills
 * the list directly has to keep that order itself.
 */
#include "match/color_gradient.h"

namespace rs {

Color ColorGradient::evaluate(float t) const {
  if (keys.empty()) return {1, 1, 1, 1};
  if (t <= keys.front().time) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    // Two keys at one time make a hard step: with red then blue at 0.5, t = 0.5 gives red and
    // later values start from blue.
    if (t > b.time) continue;
    const float span = b.time - a.time;
    const float k = span > 0 ? (t - a.time) / span : 1;
    return {a.color.r + (b.color.r - a.color.r) * k, a.color.g + (b.color.g - a.color.g) * k,
            a.color.b + (b.color.b - a.color.b) * k, a.color.a + (b.color.a - a.color.a) * k};
  }
  return keys.back().color;
}

Json Convert<ColorGradient>::toJson(const ColorGradient& g) {
  Json out = Json::array();
  for (const ColorGradient::Key& k : g.keys)
    out.push_back({k.time, Convert<Color>::toJson(k.color)});
  return out;
}

void Convert<ColorGradient>::fromJson(const Json& j, ColorGradient& out) {
  if (!j.is_array()) detail::conversionFailed(typeName(), j);
  // Filled aside and moved in at the end, so a bad key leaves the caller's gradient as it was.
  ColorGradient gradient;
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& key = j[i];
    const std::string at = "/" + std::to_string(i);
    if (!key.is_array() || key.size() != 2 || !key[0].is_number())
      throw ConvertError("expected a key [time, colour], got " + key.dump(), at);
    ColorGradient::Key k;
    k.time = key[0].get<float>();
    Convert<Color>::fromJson(key[1], k.color);
    if (!gradient.keys.empty() && k.time < gradient.keys.back().time)
      throw ConvertError("keys must be in time order", at);
    gradient.keys.push_back(k);
  }
  out = std::move(gradient);
}

}  // namespace rs
