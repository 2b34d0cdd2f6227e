/*
 * Resolves which mesh a renderer draws, either data set directly or a name looked up in the
 * library, and hands it to the frame with material, transform and joints. The local bounds are
 * cached whenever the mesh changes and turned into world space on request.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/render/frame_builder.h"
#include "platform/render/mesh_library.h"

namespace rs {

// Transforms all eight corners, because under rotation any of them can become an extreme. The bits
// of i pick the corner: i = 5 takes hi.x, lo.y, hi.z.
void transformBounds(const Mat4& model, Vec3 lo, Vec3 hi, Vec3* min, Vec3* max) {
  bool first = true;
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    const Vec3 p = model.transformPoint(corner);
    if (first) {
      *min = *max = p;
      first = false;
    }
    *min = {std::min(min->x, p.x), std::min(min->y, p.y), std::min(min->z, p.z)};
    *max = {std::max(max->x, p.x), std::max(max->y, p.y), std::max(max->z, p.z)};
  }
}

void MeshRenderer::setMeshData(std::shared_ptr<const MeshData> data) {
  data_ = std::move(data);
  direct_ = data_ != nullptr;
  if (data_) data_->bounds(&localMin_, &localMax_);
}

std::shared_ptr<const MeshData> MeshRenderer::meshData() {
  if (direct_) return data_;
  if (resolved_ != mesh || (!data_ && resolved_.empty())) {
    // Stored even when the lookup fails, so a non-empty unknown name is not searched for and
    // logged every frame.
    resolved_ = mesh;
    data_ = MeshLibrary::find(mesh);
    if (data_) {
      data_->bounds(&localMin_, &localMax_);
    } else {
      logError("MeshRenderer on " + object().path() + ": no mesh named '" + mesh + "'");
    }
  }
  return data_;
}

void MeshRenderer::collect(FrameBuilder& frame) {
  std::shared_ptr<const MeshData> data = meshData();
  if (!data) return;
  if (data->skinned() && jointMatrices.empty()) return;  // not posed yet
  frame.addMesh(data, material, transform().localToWorld(), object(),
                jointMatrices.empty() ? nullptr : jointMatrices.data(),
                static_cast<int>(jointMatrices.size()));
}

bool MeshRenderer::worldBounds(Vec3* min, Vec3* max) const {
  // Being const, this cannot look the mesh up; it reports no bounds until meshData or setMeshData
  // has supplied one.
  if (!data_) return false;
  transformBounds(transform().localToWorld(), localMin_, localMax_, min, max);
  return true;
}

}  // namespace rs
