// Bounds-checked reads of glTF accessors. A model file is outside input: every offset, stride
// and count is checked against the buffers before a byte is read. Internal to the glTF reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tinygltf {
class Model;
}

namespace rs::gltf {

// Reads accessor `index` as `components` floats per element. Normalised integer data becomes
// 0..1 (unsigned) or -1..1 (signed). False with `error` naming the accessor and the fault.
bool readFloats(const tinygltf::Model& model, int index, int components, std::vector<float>& out,
                std::string* error);

// Reads an index accessor (unsigned byte, short or int scalars).
bool readIndices(const tinygltf::Model& model, int index, std::vector<uint32_t>& out,
                 std::string* error);

}  // namespace rs::gltf
