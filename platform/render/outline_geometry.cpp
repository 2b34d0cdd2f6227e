/*
 * Derives outline geometry from a mesh by first giving vertices at the same position a common id.
 * smoothedNormals sums normals per id, while buildOutlineFins uses the ids to find which triangles
 * share an edge and makes a quad of each edge where two faces bend. The fine and coarse triangle
 * lists go through the same steps into one shared output.
 */
#include "platform/render/outline_geometry.h"

#include <cstring>
#include <unordered_map>

namespace rs {
namespace {

// Holds the raw bits of a position, so two positions match only when they are bit for bit equal;
// 0.0 and -0.0 count as different.
struct PositionKey {
  uint32_t x, y, z;
  bool operator==(const PositionKey&) const = default;
};

struct PositionKeyHash {
  size_t operator()(const PositionKey& k) const {
    return (k.x * 73856093u) ^ (k.y * 19349663u) ^ (k.z * 83492791u);
  }
};

PositionKey keyOf(Vec3 p) {
  PositionKey k;
  std::memcpy(&k.x, &p.x, 4);
  std::memcpy(&k.y, &p.y, 4);
  std::memcpy(&k.z, &p.z, 4);
  return k;
}

// One id per distinct position, for each vertex.
std::vector<uint32_t> weldedIds(const MeshData& data) {
  std::unordered_map<PositionKey, uint32_t, PositionKeyHash> ids;
  std::vector<uint32_t> out;
  out.reserve(data.vertices.size());
  for (const Vertex& v : data.vertices) {
    // A new position takes the next number and a repeated one keeps its first: positions A, B, A
    // give 0, 1, 0. Ids thus stay below the vertex count, and smoothedNormals can use them as
    // array indices.
    out.push_back(ids.try_emplace(keyOf(v.position), uint32_t(ids.size())).first->second);
  }
  return out;
}

// Two faces closer than this to one plane make a flat edge, never a silhouette.
constexpr float kFlatEdgeCosine = 0.9999f;

// Works in two passes: the first gathers the faces at each welded edge, the second emits a quad
// for edges that qualify. Appends to `out`, so it can run once per index list.
void appendFins(const MeshData& data, const std::vector<uint32_t>& triangles,
                const std::vector<uint32_t>& welded, OutlineFins* out) {
  struct EdgeFaces {
    uint32_t from, to;  // vertex indices of the first triangle that has the edge
    Vec3 first, second;
    int count = 0;
  };
  std::unordered_map<uint64_t, EdgeFaces> edges;
  std::vector<uint64_t> order;  // first-seen order, so the fins come out the same every time
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const uint32_t corner[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
    const Vec3 a = data.vertices[corner[0]].position, b = data.vertices[corner[1]].position,
               c = data.vertices[corner[2]].position;
    const Vec3 face = cross(b - a, c - a);
    if (face.lengthSquared() <= 0) continue;  // a collapsed triangle at a pole
    const Vec3 normal = face.normalized();
    for (int e = 0; e < 3; ++e) {
      const uint32_t from = corner[e], to = corner[(e + 1) % 3];
      uint32_t lo = welded[from], hi = welded[to];
      if (lo == hi) continue;
      if (lo > hi) std::swap(lo, hi);
      // With the smaller id first, both directions of an edge share a key: 7 to 3 and 3 to 7 both
      // become 3 in the high half and 7 in the low.
      const uint64_t key = (uint64_t(lo) << 32) | hi;
      auto [it, added] = edges.try_emplace(key);
      EdgeFaces& edge = it->second;
      if (added) {
        order.push_back(key);
        edge.from = from;
        edge.to = to;
        edge.first = normal;
      } else if (edge.count == 1) {
        edge.second = normal;
      }
      // Keeps counting past two, so that an edge shared by three or more triangles is also skipped
      // below.
      ++edge.count;
    }
  }
  for (uint64_t key : order) {
    const EdgeFaces& edge = edges[key];
    // A cosine of 0.9999 is a bend of about 0.8 degrees. The diagonals across a box's flat faces
    // fall out here, leaving its 12 real edges.
    if (edge.count != 2 || dot(edge.first, edge.second) > kFlatEdgeCosine) continue;
    // Counts vertices from earlier calls too, so coarse fins index their own quads and not the
    // fine ones.
    const auto base = uint32_t(out->vertices.size());
    const Vec3 from = data.vertices[edge.from].position, to = data.vertices[edge.to].position;
    for (float pushed : {0.0f, 1.0f}) {
      out->vertices.push_back({from, to, edge.first, edge.second, pushed});
      out->vertices.push_back({to, from, edge.first, edge.second, pushed});
    }
    // base: from, base+1: to, base+2: from pushed, base+3: to pushed.
    out->indices.insert(out->indices.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
  }
}

}  // namespace

std::vector<Vec3> smoothedNormals(const MeshData& data) {
  const std::vector<uint32_t> welded = weldedIds(data);
  std::vector<Vec3> sums(data.vertices.size());
  // Each vertex counts once, whatever its triangles' area. At a box corner the three unit normals
  // sum to (1, 1, 1), which normalizes to about 0.577 on each axis.
  for (size_t i = 0; i < data.vertices.size(); ++i) sums[welded[i]] += data.vertices[i].normal;
  std::vector<Vec3> out;
  out.reserve(data.vertices.size());
  for (size_t i = 0; i < data.vertices.size(); ++i) out.push_back(sums[welded[i]].normalized());
  return out;
}

OutlineFins buildOutlineFins(const MeshData& data) {
  const std::vector<uint32_t> welded = weldedIds(data);
  OutlineFins fins;
  appendFins(data, data.indices, welded, &fins);
  // Must be read before the coarse call appends more; the coarse count is the remainder.
  fins.fineIndexCount = int(fins.indices.size());
  appendFins(data, data.coarseIndices, welded, &fins);
  fins.coarseIndexCount = int(fins.indices.size()) - fins.fineIndexCount;
  return fins;
}

}  // namespace rs
