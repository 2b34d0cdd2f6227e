// Triangle meshes on the CPU side: what the primitive generators and the model loader (the
// animation module's glTF reader) hand to the GPU. Front faces wind counter-clockwise seen from
// outside in a right-handed frame (glTF's convention); the renderer accounts for its camera.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace rs {

struct Vertex {
  Vec3 position;
  Vec3 normal{0, 1, 0};
  Vec2 uv;
};

// Up to four joints per vertex for skinned models; weights sum to 1.
struct SkinWeights {
  std::array<uint16_t, 4> joints{};
  std::array<float, 4> weights{1, 0, 0, 0};
};

struct MeshData {
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  // Optional: the same surface over the same vertices with fewer triangles, drawn when the mesh
  // is small on screen (a software rasteriser pays per triangle, and the facets are too small
  // to see there). Empty: always the full index list.
  std::vector<uint32_t> coarseIndices;
  std::vector<SkinWeights> skin;  // empty, or one per vertex

  bool skinned() const { return !skin.empty(); }
  // Local-space bounds; the frustum test and the blob shadow use them.
  void bounds(Vec3* min, Vec3* max) const;
  // False with `error` naming the mesh and the bad index or count.
  bool validate(std::string* error) const;
};

}  // namespace rs
