#include "platform/render/gpu_mesh.h"

#include <cstddef>
#include <cstring>
#include <unordered_map>

#include "platform/render/gl_api.h"

namespace rs {
namespace {

std::vector<Vec3> smoothedNormals(const MeshData& data) {
  struct Key {
    uint32_t x, y, z;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return (k.x * 73856093u) ^ (k.y * 19349663u) ^ (k.z * 83492791u);
    }
  };
  auto keyOf = [](Vec3 p) {
    Key k;
    std::memcpy(&k.x, &p.x, 4);
    std::memcpy(&k.y, &p.y, 4);
    std::memcpy(&k.z, &p.z, 4);
    return k;
  };
  std::unordered_map<Key, Vec3, KeyHash> sums;
  for (const Vertex& v : data.vertices) sums[keyOf(v.position)] += v.normal;
  std::vector<Vec3> out;
  out.reserve(data.vertices.size());
  for (const Vertex& v : data.vertices) out.push_back(sums[keyOf(v.position)].normalized());
  return out;
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& data) {
  data.bounds(&min_, &max_);
  indexCount_ = static_cast<int>(data.indices.size());
  coarseCount_ = static_cast<int>(data.coarseIndices.size());
  skinned_ = data.skinned();
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);

  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(Vertex), data.vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(kAttribPosition);
  glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(kAttribNormal);
  glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(kAttribUv);
  glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));

  const std::vector<Vec3> outlineNormals = smoothedNormals(data);
  glGenBuffers(1, &outlineBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, outlineBuffer_);
  glBufferData(GL_ARRAY_BUFFER, outlineNormals.size() * sizeof(Vec3), outlineNormals.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(kAttribOutlineNormal);
  glVertexAttribPointer(kAttribOutlineNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);

  if (skinned_) {
    glGenBuffers(1, &skinBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, skinBuffer_);
    glBufferData(GL_ARRAY_BUFFER, data.skin.size() * sizeof(SkinWeights), data.skin.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(kAttribJoints);
    glVertexAttribIPointer(kAttribJoints, 4, GL_UNSIGNED_SHORT, sizeof(SkinWeights),
                           reinterpret_cast<void*>(offsetof(SkinWeights, joints)));
    glEnableVertexAttribArray(kAttribWeights);
    glVertexAttribPointer(kAttribWeights, 4, GL_FLOAT, GL_FALSE, sizeof(SkinWeights),
                          reinterpret_cast<void*>(offsetof(SkinWeights, weights)));
  }

  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  std::vector<uint32_t> indices = data.indices;
  indices.insert(indices.end(), data.coarseIndices.begin(), data.coarseIndices.end());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &outlineBuffer_);
  if (skinBuffer_) glDeleteBuffers(1, &skinBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

void GpuMesh::draw(bool coarse) const {
  glBindVertexArray(vertexArray_);
  if (coarse && coarseCount_ > 0) {
    glDrawElements(GL_TRIANGLES, coarseCount_, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(sizeof(uint32_t) * indexCount_));
  } else {
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
  }
}

}  // namespace rs
