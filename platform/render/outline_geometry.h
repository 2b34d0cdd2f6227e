// The geometry the ink outlines are drawn with, worked out once per mesh on the CPU.
//
// Two ways to ink a silhouette: the back faces of a hull pushed out along smoothed normals
// (cheap to set up, but its back faces are rasterised over the whole object and only fail the
// depth test under it: a floor's hull costs as much as the floor), or fins: one thin quad on each
// edge between two faces, pushed out across the edge on screen, shown only while one of its
// faces looks at the eye and the other away, so only the silhouette's few pixels are touched.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/mesh_data.h"

namespace rs {

// Normals averaged over every vertex at the same position, one per vertex, so a hull pushed out
// along them stays closed at a box's hard corners.
std::vector<Vec3> smoothedNormals(const MeshData& data);

struct FinVertex {
  Vec3 position;
  Vec3 otherEnd;      // the position at the edge's other end
  Vec3 faceA, faceB;  // the unit normals of the two faces that meet at the edge
  float pushed = 0;   // 0 on the edge itself, 1 on its pushed-out copy
};

struct OutlineFins {
  std::vector<FinVertex> vertices;
  std::vector<uint32_t> indices;  // fins of `indices`, then those of `coarseIndices`
  int fineIndexCount = 0, coarseIndexCount = 0;
};

// One fin for each edge shared by exactly two triangles that are not in one plane (an edge of
// one triangle is the rim of an open surface, whose hull shows no ink from the front either).
// Vertices are matched by position, so a box's split corners still join their edges.
OutlineFins buildOutlineFins(const MeshData& data);

}  // namespace rs
