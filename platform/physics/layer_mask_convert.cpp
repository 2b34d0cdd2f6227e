/*
 * Translates layer masks to and from JSON, looking names up in the current world, so the same mask
 * can be written differently under different worlds.
 */
#include "platform/physics/layer_mask_convert.h"

#include "platform/core/world.h"

namespace rs {

namespace {
// Without a current world every layer counts as unnamed.
const std::string& nameOf(int layer) {
  static const std::string none;
  return World::current() ? World::current()->layerName(layer) : none;
}
}  // namespace

Json Convert<LayerMask>::toJson(const LayerMask& mask) {
  Json names = Json::array();
  for (int layer = 0; layer < kLayerCount; ++layer) {
    if (!mask.contains(layer)) continue;
    // One unnamed layer turns the whole result into a number: layers 0 and 5 with 5 unnamed give
    // 33. An empty mask gives an empty list.
    if (nameOf(layer).empty()) return mask.bits;
    names.push_back(nameOf(layer));
  }
  return names;
}

void Convert<LayerMask>::fromJson(const Json& j, LayerMask& out) {
  // Accepts non-negative integers held as signed or unsigned; negative numbers and fractions fall
  // through to the failure below.
  if (j.is_number_unsigned() || (j.is_number_integer() && j.get<long long>() >= 0)) {
    const auto value = j.get<unsigned long long>();
    if (value > 0xFFFFFFFFull) detail::conversionFailed(typeName(), j);
    out = LayerMask{static_cast<std::uint32_t>(value)};
    return;
  }
  if (!j.is_array()) detail::conversionFailed(typeName(), j);
  LayerMask mask;
  for (std::size_t i = 0; i < j.size(); ++i) {
    std::string at = "/";
    at += std::to_string(i);  // built in two steps: GCC 12 -O3 warns falsely about "/" + s
    if (!j[i].is_string()) throw ConvertError("expected a layer name, got " + j[i].dump(), at);
    const int layer = World::current() ? World::current()->layerIndex(j[i].get<std::string>()) : -1;
    if (layer < 0) throw ConvertError("no physics layer is named " + j[i].dump(), at);
    mask |= layerBit(layer);
  }
  // Assigned only after every name has resolved, so a bad entry leaves the target untouched.
  out = mask;
}

}  // namespace rs
