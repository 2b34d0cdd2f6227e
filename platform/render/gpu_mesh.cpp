/*
 * Copies a CPU mesh into GL buffers once, in the constructor, and from then on only binds and
 * draws. Each vertex array remembers its attribute layout and its index buffer, so a draw needs
 * one bind and one call. The full and the coarse index lists share one buffer, full list first,
 * and a coarse draw starts at a byte offset past the full one. Outline fins live in a second
 * vertex array, built only for meshes without skin. Construction, drawing and destruction all call
 * GL, so the context must be current for each.
 */
#include "platform/render/gpu_mesh.h"

#include <cstddef>

#include "platform/render/gl_api.h"
#include "platform/render/outline_geometry.h"

namespace rs {
namespace {

// GL ties the slot to whatever buffer is bound to GL_ARRAY_BUFFER at this call and stores that in
// the bound vertex array, so both must be bound first. `offset` is in bytes from the start of that
// buffer, passed as a pointer because GL's signature wants one.
void floatAttribute(unsigned slot, int size, size_t stride, size_t offset) {
  glEnableVertexAttribArray(slot);
  glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<void*>(offset));
}

}  // namespace

// Indices are not checked here, yet buildOutlineFins reads vertices through them, so `data` should
// already have passed MeshData::validate.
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
  floatAttribute(kAttribPosition, 3, sizeof(Vertex), offsetof(Vertex, position));
  floatAttribute(kAttribNormal, 3, sizeof(Vertex), offsetof(Vertex, normal));
  floatAttribute(kAttribUv, 2, sizeof(Vertex), offsetof(Vertex, uv));

  // One entry per vertex in vertex order, so the same index fetches from both buffers.
  const std::vector<Vec3> outlineNormals = smoothedNormals(data);
  glGenBuffers(1, &outlineBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, outlineBuffer_);
  glBufferData(GL_ARRAY_BUFFER, outlineNormals.size() * sizeof(Vec3), outlineNormals.data(),
               GL_STATIC_DRAW);
  floatAttribute(kAttribOutlineNormal, 3, sizeof(Vec3), 0);

  if (skinned_) {
    glGenBuffers(1, &skinBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, skinBuffer_);
    glBufferData(GL_ARRAY_BUFFER, data.skin.size() * sizeof(SkinWeights), data.skin.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(kAttribJoints);
    glVertexAttribIPointer(kAttribJoints, 4, GL_UNSIGNED_SHORT, sizeof(SkinWeights),
                           reinterpret_cast<void*>(offsetof(SkinWeights, joints)));
    floatAttribute(kAttribWeights, 4, sizeof(SkinWeights), offsetof(SkinWeights, weights));
  }

  glGenBuffers(1, &indexBuffer_);
  // The index buffer binding is part of the vertex array's state, so this must happen while
  // vertexArray_ is still bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  // Coarse indices refer to the same vertices, so they are appended without rebasing. With 36 full
  // indices of 4 bytes, the coarse list starts at byte 144.
  std::vector<uint32_t> indices = data.indices;
  indices.insert(indices.end(), data.coarseIndices.begin(), data.coarseIndices.end());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  // Skinned meshes bend, and their fins would have to be skinned too: they keep the hull.
  if (!skinned_) uploadFins(buildOutlineFins(data));
}

void GpuMesh::uploadFins(const OutlineFins& fins) {
  // Leaves finVertexArray_ at 0, which the draw, the destructor and hasOutlineFins all read as "no
  // fins".
  if (fins.indices.empty()) return;
  finIndexCount_ = fins.fineIndexCount;
  finCoarseCount_ = fins.coarseIndexCount;
  glGenVertexArrays(1, &finVertexArray_);
  glBindVertexArray(finVertexArray_);
  glGenBuffers(1, &finVertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, finVertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, fins.vertices.size() * sizeof(FinVertex), fins.vertices.data(),
               GL_STATIC_DRAW);
  constexpr size_t stride = sizeof(FinVertex);
  floatAttribute(kAttribPosition, 3, stride, offsetof(FinVertex, position));
  floatAttribute(kAttribFinOtherEnd, 3, stride, offsetof(FinVertex, otherEnd));
  floatAttribute(kAttribFinFaceA, 3, stride, offsetof(FinVertex, faceA));
  floatAttribute(kAttribFinFaceB, 3, stride, offsetof(FinVertex, faceB));
  floatAttribute(kAttribFinPushed, 1, stride, offsetof(FinVertex, pushed));
  glGenBuffers(1, &finIndexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, finIndexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, fins.indices.size() * sizeof(uint32_t), fins.indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &outlineBuffer_);
  if (skinBuffer_) glDeleteBuffers(1, &skinBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  // The three fin objects are created together, so one test covers them all.
  if (finVertexArray_) {
    glDeleteVertexArrays(1, &finVertexArray_);
    glDeleteBuffers(1, &finVertexBuffer_);
    glDeleteBuffers(1, &finIndexBuffer_);
  }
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

void GpuMesh::drawOutlineFins(bool coarse) const {
  if (!finVertexArray_) return;
  glBindVertexArray(finVertexArray_);
  // A coarse list that yielded no fins falls back to the full fins.
  if (coarse && finCoarseCount_ > 0) {
    glDrawElements(GL_TRIANGLES, finCoarseCount_, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(sizeof(uint32_t) * finIndexCount_));
  } else {
    glDrawElements(GL_TRIANGLES, finIndexCount_, GL_UNSIGNED_INT, nullptr);
  }
}

}  // namespace rs
