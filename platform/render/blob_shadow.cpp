/*
 * Draws the shadow as the library's shared plane mesh, shrunk to `size` and placed by the object's
 * transform.
 */
#include "platform/render/blob_shadow.h"

#include "platform/core/object.h"
#include "platform/render/frame_builder.h"
#include "platform/render/mesh_library.h"

namespace rs {
namespace {
constexpr float kPlaneSize = 10;  // the library's "plane" is 10 m across
}

Mat4 BlobShadow::model() const {
  // A size of 2 gives 0.2, which makes the 10 m plane 2 m across before the object's own scale
  // applies.
  const float s = size / kPlaneSize;
  return transform().localToWorld() * Mat4::scaling({s, 1, s});
}

void BlobShadow::collect(FrameBuilder& frame) {
  static const std::shared_ptr<const MeshData> plane = MeshLibrary::find("plane");
  // Refilled on each collect, so a changed color shows in the next frame.
  material_.shading = Shading::BlobShadow;
  material_.baseColor = color;
  material_.outline = false;
  frame.addMesh(plane, material_, model(), object());
}

bool BlobShadow::worldBounds(Vec3* min, Vec3* max) const {
  const float h = kPlaneSize / 2;
  transformBounds(model(), {-h, 0, -h}, {h, 0, h}, min, max);
  return true;
}

}  // namespace rs
