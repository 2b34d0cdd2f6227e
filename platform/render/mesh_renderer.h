// Draws a mesh with a material at its object's transform. `mesh` names a primitive or a mesh
// the model loader put in the MeshLibrary; skinned meshes take their joint matrices from the
// animation module each frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh_data.h"
#include "platform/render/renderer.h"

namespace rs {

class MeshRenderer : public Renderer {
 public:
  std::string mesh = "box";
  Material material;
  // Model-space joint matrices for a skinned mesh (at most kMaxJoints are used).
  std::vector<Mat4> jointMatrices;

  // Uses `data` directly instead of looking up `mesh` (generated or loaded meshes).
  void setMeshData(std::shared_ptr<const MeshData> data);
  // The mesh to draw: looked up again whenever `mesh` changes. An unknown name is logged once
  // with the object's path and draws nothing.
  std::shared_ptr<const MeshData> meshData();

  void collect(FrameBuilder& frame) override;
  bool worldBounds(Vec3* min, Vec3* max) const override;
  // A posed skinned mesh can reach outside its bind-pose bounds.
  bool cullable() const override { return !data_ || !data_->skinned(); }

 private:
  std::shared_ptr<const MeshData> data_;
  std::string resolved_;
  bool direct_ = false;
  Vec3 localMin_, localMax_;
};

}  // namespace rs
