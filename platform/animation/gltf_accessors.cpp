/*
 * Turns glTF accessors into plain float or index arrays. Both readers first call locate(), which
 * checks the accessor, its buffer view and its buffer and fills a View; only then do they walk the
 * elements by stride, copying each value out with load(). An accessor without a buffer view leaves
 * the View's pointer null, and the readers return their zero-filled output as it stands.
 */
#include "platform/animation/gltf_accessors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <tiny_gltf.h>

#include "platform/core/outside_limits.h"

namespace rs::gltf {
namespace {

struct View {
  const unsigned char* first = nullptr;  // the accessor's first element; null: all zeros
  size_t stride = 0;
  size_t count = 0;
  int componentType = 0;
  bool normalized = false;
};

// Bytes per component; 0 makes locate() refuse the accessor.
int componentSize(int type) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return 2;
    case TINYGLTF_COMPONENT_TYPE_INT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      return 4;
    default:
      return 0;
  }
}

// 0 for the types not listed, such as 3x3 matrices, which then fail locate()'s comparison with the
// count the caller expects.
int componentsOf(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR:
      return 1;
    case TINYGLTF_TYPE_VEC2:
      return 2;
    case TINYGLTF_TYPE_VEC3:
      return 3;
    case TINYGLTF_TYPE_VEC4:
      return 4;
    case TINYGLTF_TYPE_MAT4:
      return 16;
    default:
      return 0;
  }
}

bool fail(std::string* error, int index, const std::string& what) {
  if (error) *error = "accessor " + std::to_string(index) + " " + what;
  return false;
}

bool locate(const tinygltf::Model& model, int index, int components, View& v, std::string* error) {
  if (index < 0 || index >= static_cast<int>(model.accessors.size()))
    return fail(error, index, "does not exist");
  const tinygltf::Accessor& a = model.accessors[index];
  if (a.sparse.isSparse) return fail(error, index, "is sparse, which this game does not read");
  if (componentsOf(a.type) != components)
    return fail(error, index,
                "has " + std::to_string(componentsOf(a.type)) + " components per element, " +
                    std::to_string(components) + " expected");
  const int size = componentSize(a.componentType);
  if (size == 0) return fail(error, index, "has an unknown component type");
  v.count = a.count;
  v.componentType = a.componentType;
  v.normalized = a.normalized;
  // The component size is nonzero by now and callers ask for at least one component, so this is at
  // least 1 and the division by the stride further down is never by zero.
  const size_t element = static_cast<size_t>(size) * components;
  if (a.bufferView < 0) {
    // glTF: no view means zeros; the count is all the file says, so it is bounded here.
    if (a.count > limits::kMaxAccessorElements)
      return fail(error, index,
                  "has no buffer view and declares " + std::to_string(a.count) +
                      " elements, more than the " + std::to_string(limits::kMaxAccessorElements) +
                      " this game reads");
    return true;
  }
  if (a.bufferView >= static_cast<int>(model.bufferViews.size()))
    return fail(error, index,
                "names buffer view " + std::to_string(a.bufferView) + ", which does not exist");
  const tinygltf::BufferView& bv = model.bufferViews[a.bufferView];
  if (bv.buffer < 0 || bv.buffer >= static_cast<int>(model.buffers.size()))
    return fail(error, index, "reads a buffer that does not exist");
  const tinygltf::Buffer& buffer = model.buffers[bv.buffer];
  // A stride of 0 in the view means tightly packed elements: 12 bytes for three floats.
  v.stride = bv.byteStride ? bv.byteStride : element;
  if (v.stride < element) return fail(error, index, "has a stride shorter than one element");
  // The length is compared with what is left after the offset, because offset + length could wrap
  // round and pass.
  if (bv.byteOffset > buffer.data.size() || bv.byteLength > buffer.data.size() - bv.byteOffset)
    return fail(error, index,
                "uses a buffer view that reaches past the end of buffer " +
                    std::to_string(bv.buffer) + " (is the file truncated?)");
  if (a.count > 0) {
    // The last element needs its own bytes but no full stride: 3 elements of 12 bytes at stride 16
    // need 2 * 16 + 12 = 44. For a huge count `last` may wrap, but the first test below then
    // refuses before it is used.
    const size_t last = (a.count - 1) * v.stride;
    if (a.count - 1 > (SIZE_MAX - element) / v.stride || a.byteOffset > bv.byteLength ||
        last + element > bv.byteLength - a.byteOffset)
      return fail(error, index, "reads past the end of its buffer view");
  }
  v.first = buffer.data.data() + bv.byteOffset + a.byteOffset;
  return true;
}

template <class T>
T load(const unsigned char* p) {
  // The bytes are copied because a value in a file may sit at an address that is misaligned for T.
  T value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

// Signed normalised types have one value below -1, such as -128 / 127 = -1.008, hence the clamp;
// an unsigned byte of 51 becomes 51 / 255 = 0.2. 32-bit integers ignore the normalised flag.
float component(const View& v, const unsigned char* p) {
  switch (v.componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      return load<float>(p);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
      float f = load<uint8_t>(p);
      return v.normalized ? f / 255.0f : f;
    }
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      float f = load<int8_t>(p);
      return v.normalized ? std::max(f / 127.0f, -1.0f) : f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      float f = load<uint16_t>(p);
      return v.normalized ? f / 65535.0f : f;
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      float f = load<int16_t>(p);
      return v.normalized ? std::max(f / 32767.0f, -1.0f) : f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
      return static_cast<float>(load<uint32_t>(p));
    case TINYGLTF_COMPONENT_TYPE_INT:
      return static_cast<float>(load<int32_t>(p));
    default:
      return 0;
  }
}

}  // namespace

bool readFloats(const tinygltf::Model& model, int index, int components, std::vector<float>& out,
                std::string* error) {
  View v;
  if (!locate(model, index, components, v, error)) return false;
  out.assign(v.count * components, 0.0f);
  if (!v.first) return true;
  const size_t size = static_cast<size_t>(componentSize(v.componentType));
  for (size_t i = 0; i < v.count; ++i)
    for (int c = 0; c < components; ++c)
      out[i * components + c] = component(v, v.first + i * v.stride + c * size);
  // Only float components can bring in NaN or infinity. One such value fails the whole accessor
  // with `out` already filled, so callers must go by the return value.
  for (float f : out)
    if (!std::isfinite(f)) return fail(error, index, "holds a value that is not a finite number");
  return true;
}

bool readIndices(const tinygltf::Model& model, int index, std::vector<uint32_t>& out,
                 std::string* error) {
  View v;
  if (!locate(model, index, 1, v, error)) return false;
  if (v.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
      v.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
      v.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
    return fail(error, index, "holds indices that are not unsigned integers");
  out.assign(v.count, 0);
  if (!v.first) return true;
  // Indices do not go through component(), because a float holds every whole number exactly only
  // up to 16777216; a larger 32-bit index could come out as its neighbour.
  for (size_t i = 0; i < v.count; ++i) {
    const unsigned char* p = v.first + i * v.stride;
    switch (v.componentType) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        out[i] = load<uint8_t>(p);
        break;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        out[i] = load<uint16_t>(p);
        break;
      default:
        out[i] = load<uint32_t>(p);
        break;
    }
  }
  return true;
}

}  // namespace rs::gltf
