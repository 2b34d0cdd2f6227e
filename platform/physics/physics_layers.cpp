/*
 * Holds the layer names and a table with one mask per layer, where bit b of row a says whether a
 * touches b. Readers answer out-of-range numbers with an empty value or false, and writers ignore
 * them.
 */
#include "platform/physics/physics_layers.h"

#include <utility>

namespace rs {

namespace {
bool inRange(int layer) {
  return layer >= 0 && layer < kLayerCount;
}
}  // namespace

PhysicsLayers::PhysicsLayers() {
  names_[0] = "Default";
  touches_.fill(kAllLayers);
}

const std::string& PhysicsLayers::name(int layer) const {
  static const std::string unnamed;
  return inRange(layer) ? names_[layer] : unnamed;
}

// Names need not be unique; the lowest layer with the name wins. The empty name is refused first
// because it would match an unnamed layer.
int PhysicsLayers::byName(std::string_view name) const {
  if (name.empty()) return -1;
  for (int layer = 0; layer < kLayerCount; ++layer) {
    if (names_[layer] == name) return layer;
  }
  return -1;
}

LayerMask PhysicsLayers::maskOf(std::initializer_list<std::string_view> names) const {
  LayerMask mask = 0;
  for (std::string_view n : names) mask |= layerBit(byName(n));
  return mask;
}

bool PhysicsLayers::touch(int a, int b) const {
  // Only a needs a range check here, since contains() checks b.
  return inRange(a) && touches_[a].contains(b);
}

LayerMask PhysicsLayers::touchMask(int layer) const {
  return inRange(layer) ? touches_[layer] : LayerMask{};
}

void PhysicsLayers::setName(int layer, std::string name) {
  if (inRange(layer)) names_[layer] = std::move(name);
}

// Both rows change together: separating 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
void PhysicsLayers::setTouch(int a, int b, bool touches) {
  if (!inRange(a) || !inRange(b)) return;
  if (touches) {
    touches_[a] |= layerBit(b);
    touches_[b] |= layerBit(a);
  } else {
    touches_[a] &= ~layerBit(b);
    touches_[b] &= ~layerBit(a);
  }
}

}  // namespace rs
