/*
 * Turns renderers' meshes and materials into draw items, looking up GPU copies in caches keyed by
 * mesh address and texture name. Items hold plain pointers into those caches, so the caches must
 * outlive the frame.
 */
#include "platform/render/frame_builder.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/resources.h"
#include "platform/render/pixel_image.h"

namespace rs {

const GpuMesh* GpuResources::mesh(const std::shared_ptr<const MeshData>& data) {
  if (!data) return nullptr;
  // Indexing creates an empty slot for a new mesh; its null GpuMesh marks the upload as still to
  // do.
  auto& slot = meshes_[data.get()];
  if (!slot.second) {
    // Holding the data keeps its address from being reused by another mesh.
    slot.first = data;
    slot.second = std::make_unique<GpuMesh>(*data);
  }
  return slot.second.get();
}

const Texture* GpuResources::texture(const std::string& name, const Resources& resources,
                                     const Object& user) {
  auto found = textures_.find(name);
  if (found != textures_.end()) return found->second.get();
  std::unique_ptr<Texture> texture = loadTextureAsset(name, resources, user, "texture");
  const Texture* result = texture.get();
  // A null result is stored as well, so a failed load is not tried again until clear().
  textures_[name] = std::move(texture);
  return result;
}

void GpuResources::clear() {
  meshes_.clear();
  textures_.clear();
}

void FrameBuilder::addMesh(const std::shared_ptr<const MeshData>& mesh, const Material& material,
                           const Mat4& model, const Object& owner, const Mat4* joints,
                           int jointCount) {
  const GpuMesh* gpu = gpu_.mesh(mesh);
  if (!gpu) return;
  DrawItem item;
  item.mesh = gpu;
  // Only the addresses of the material and joints are kept, so both must stay alive and in place
  // until the frame is drawn.
  item.material = &material;
  item.model = model;
  item.joints = joints;
  item.jointCount = jointCount;
  if (!material.texture.empty()) item.texture = gpu_.texture(material.texture, files_, owner);
  frame_.items.push_back(item);
}

}  // namespace rs
