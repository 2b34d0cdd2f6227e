// The 32 physics layers: their names and which pairs of layers touch each other.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rs {

// A set of layers as bits: bit n stands for layer n.
using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

constexpr LayerMask layerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : 0;
}

class PhysicsLayers {
 public:
  // Layer 0 is "Default"; every other layer is unnamed; every pair touches.
  PhysicsLayers();

  // Unnamed layers have the empty name. Out-of-range numbers read as empty too.
  const std::string& name(int layer) const;
  // -1 when no layer has that name (the empty name never matches).
  int byName(std::string_view name) const;
  // Bits of the named layers; unknown names add nothing.
  LayerMask maskOf(std::initializer_list<std::string_view> names) const;

  bool touch(int a, int b) const;
  // The layers that layer `layer` touches.
  LayerMask touchMask(int layer) const;

  void setName(int layer, std::string name);
  // Kept symmetric: setting (a, b) also sets (b, a).
  void setTouch(int a, int b, bool touches);

 private:
  std::array<std::string, kLayerCount> names_;
  std::array<LayerMask, kLayerCount> touches_;
};

}  // namespace rs
