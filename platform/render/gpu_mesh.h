// A mesh uploaded to the GPU: one vertex buffer, one index buffer, one vertex array. Shared by
// every renderer that draws it (meshes are cached by name in the MeshLibrary).
#pragma once

#include "platform/render/mesh_data.h"

namespace rs {

// Attribute slots every shader in this module agrees on.
enum VertexAttribute : unsigned {
  kAttribPosition = 0,
  kAttribNormal = 1,
  kAttribUv = 2,
  kAttribJoints = 3,
  kAttribWeights = 4,
  // Normals averaged over every vertex at the same position, so a box's outline hull stays closed
  // at its hard corners.
  kAttribOutlineNormal = 5,
  // Outline fins (see outline_geometry.h): the edge's other end, the two faces at the edge, and
  // 0 or 1 for the edge itself or its pushed-out copy. Fins use the position slot as well.
  kAttribFinFaceA = 6,
  kAttribFinFaceB = 7,
  kAttribFinPushed = 8,
  kAttribFinOtherEnd = 9,
};

struct OutlineFins;

class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& data);
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;
  ~GpuMesh();

  // `coarse` picks the mesh's coarse index list when it has one (see MeshData::coarseIndices).
  void draw(bool coarse = false) const;
  int indexCount(bool coarse = false) const {
    return coarse && coarseCount_ ? coarseCount_ : indexCount_;
  }
  bool hasCoarse() const { return coarseCount_ > 0; }
  // The ink outline as fins on the silhouette edges; meshes without fins (skinned ones) are
  // inked with their hull instead.
  bool hasOutlineFins() const { return finVertexArray_ != 0; }
  void drawOutlineFins(bool coarse = false) const;
  int outlineFinIndexCount(bool coarse = false) const {
    return coarse && finCoarseCount_ ? finCoarseCount_ : finIndexCount_;
  }
  bool skinned() const { return skinned_; }
  Vec3 boundsMin() const { return min_; }
  Vec3 boundsMax() const { return max_; }

 private:
  void uploadFins(const OutlineFins& fins);

  unsigned vertexArray_ = 0, vertexBuffer_ = 0, outlineBuffer_ = 0, skinBuffer_ = 0,
           indexBuffer_ = 0;
  int indexCount_ = 0, coarseCount_ = 0;  // the coarse list follows the full one in the buffer
  unsigned finVertexArray_ = 0, finVertexBuffer_ = 0, finIndexBuffer_ = 0;
  int finIndexCount_ = 0, finCoarseCount_ = 0;  // coarse fins follow the full ones, as above
  bool skinned_ = false;
  Vec3 min_, max_;
};

}  // namespace rs
