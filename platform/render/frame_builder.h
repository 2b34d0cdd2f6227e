// Collects one frame's draw items from the renderers, with the GPU copies of their meshes and
// textures made on first use and kept for the run (GpuResources).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/render/frame_description.h"
#include "platform/render/mesh_data.h"
#include "platform/render/texture.h"

namespace rs {

class Object;
class Resources;

class GpuResources {
 public:
  const GpuMesh* mesh(const std::shared_ptr<const MeshData>& data);
  // Loads "textures/x.png" through the asset roots; a texture that cannot be loaded is logged
  // once, naming the file and the object that asked, and the surface draws untextured.
  const Texture* texture(const std::string& name, const Resources& resources, const Object& user);
  void clear();

 private:
  std::map<const MeshData*, std::pair<std::shared_ptr<const MeshData>, std::unique_ptr<GpuMesh>>>
      meshes_;
  std::map<std::string, std::unique_ptr<Texture>> textures_;  // null: failed to load
};

class FrameBuilder {
 public:
  FrameBuilder(FrameDescription& frame, GpuResources& resources, const Resources& files)
      : frame_(frame), gpu_(resources), files_(files) {}

  void addMesh(const std::shared_ptr<const MeshData>& mesh, const Material& material,
               const Mat4& model, const Object& owner, const Mat4* joints = nullptr,
               int jointCount = 0);
  void addParticle(const ParticleInstance& particle) { frame_.particles.push_back(particle); }
  FrameDescription& frame() { return frame_; }

 private:
  FrameDescription& frame_;
  GpuResources& gpu_;
  const Resources& files_;
};

}  // namespace rs
