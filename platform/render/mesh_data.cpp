/*
 * Measures a mesh's bounding box and checks that its index and skin lists fit its vertices,
 * changing nothing in the mesh.
 */
#include "platform/render/mesh_data.h"

#include <algorithm>

namespace rs {

void MeshData::bounds(Vec3* min, Vec3* max) const {
  // An empty mesh gets a zero-size box at the origin, so vertices[0] below always exists.
  if (vertices.empty()) {
    *min = *max = Vec3::zero();
    return;
  }
  Vec3 lo = vertices[0].position, hi = lo;
  for (const Vertex& v : vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
  }
  *min = lo;
  *max = hi;
}

bool MeshData::validate(std::string* error) const {
  // Returns false so that a check can report and leave in one statement; `error` may be null.
  auto fail = [&](const std::string& what) {
    if (error) *error = "mesh '" + name + "': " + what;
    return false;
  };
  auto checkIndices = [&](const std::vector<uint32_t>& list, const std::string& what) {
    if (list.size() % 3 != 0) {
      return fail(what + " count " + std::to_string(list.size()) + " is not a multiple of 3");
    }
    for (size_t i = 0; i < list.size(); ++i) {
      // With 3 vertices the valid indices are 0 to 2, so a 3 is refused.
      if (list[i] >= vertices.size()) {
        return fail(what + " " + std::to_string(i) + " = " + std::to_string(list[i]) +
                    " is past the " + std::to_string(vertices.size()) + " vertices");
      }
    }
    return true;
  };
  // Stops at the first failure, so `error` describes that one. Empty lists pass, which is how a
  // mesh without coarse indices gets through.
  if (!checkIndices(indices, "index") || !checkIndices(coarseIndices, "coarse index")) return false;
  if (!skin.empty() && skin.size() != vertices.size()) {
    return fail("skin has " + std::to_string(skin.size()) + " entries for " +
                std::to_string(vertices.size()) + " vertices");
  }
  return true;
}

}  // namespace rs
