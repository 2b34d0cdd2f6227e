// The 32 physics layers: their names and which pairs of layers touch each other.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rs {

inline constexpr int kLayerCount = 32;

// A set of layers as bits: bit n stands for layer n, so `(1 << a) | (1 << b)` is a mask.
struct LayerMask {
  std::uint32_t bits = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(std::uint32_t layerBits) : bits(layerBits) {}  // NOLINT: bits are a mask

  constexpr bool contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && (bits >> layer & 1u) != 0;
  }
  constexpr bool empty() const { return bits == 0; }
  friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return a.bits | b.bits; }
  friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return a.bits & b.bits; }
  friend constexpr LayerMask operator~(LayerMask a) { return ~a.bits; }
  LayerMask& operator|=(LayerMask other) {
    bits |= other.bits;
    return *this;
  }
  LayerMask& operator&=(LayerMask other) {
    bits &= other.bits;
    return *this;
  }
  friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

inline constexpr LayerMask kAllLayers{0xFFFFFFFFu};

// The mask of one layer; empty for a number outside 0..31 (such as -1 for an unknown name).
constexpr LayerMask layerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? LayerMask{std::uint32_t{1} << layer} : LayerMask{};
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
