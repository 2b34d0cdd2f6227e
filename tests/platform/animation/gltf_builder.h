// Writes small glTF models for tests: a few nodes, box meshes, node animations; as .gltf text
// with the buffer embedded, as .gltf with a separate .bin, or as binary .glb.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace rs::test {

class GltfBuilder {
 public:
  GltfBuilder();

  // A node; parent -1 puts it in the scene's root list.
  int node(const std::string& name, int parent = -1, Vec3 translation = {}, Quat rotation = {});
  // A box mesh of half size `half` with one material of `color` (and `emissive`), on `node`.
  void box(int node, Vec3 half, Color color, Color emissive = {0, 0, 0, 1});
  // One channel of animation `name` (made on first use). `values` holds 3 (translation, scale)
  // or 4 (rotation) numbers per key; interpolation "LINEAR", "STEP" or "CUBICSPLINE".
  void channel(const std::string& animation, int node, const std::string& path,
               const std::vector<float>& times, const std::vector<float>& values,
               const std::string& interpolation = "LINEAR");

  std::string gltfEmbedded() const;
  // The JSON names `binName` as its buffer; the bytes to put there are bin().
  std::string gltfWithExternalBuffer(const std::string& binName) const;
  std::string glb() const;
  const std::string& bin() const { return bin_; }

  nlohmann::json& json() { return doc_; }  // for tests that break a model on purpose

 private:
  int accessor(const std::vector<float>& data, const char* type, int components);
  int indexAccessor(const std::vector<uint16_t>& indices);
  int view(const void* data, size_t bytes);
  nlohmann::json withBuffer(const std::string& uri) const;

  nlohmann::json doc_;
  std::string bin_;
};

std::string base64(const std::string& bytes);

}  // namespace rs::test
