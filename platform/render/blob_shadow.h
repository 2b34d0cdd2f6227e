// The drawing side of a ground blob shadow: a soft dark disc lying on its object's x-z plane,
// `size` metres across at scale 1. The gameplay component that follows a bone and ray-casts to
// the ground moves, scales and shows or hides it.
#pragma once

#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace rs {

class BlobShadow : public Renderer {
 public:
  float size = 1.0f;
  Color color{0.05f, 0.04f, 0.09f, 0.55f};  // alpha is the darkness at the centre

  void collect(FrameBuilder& frame) override;
  bool worldBounds(Vec3* min, Vec3* max) const override;

 private:
  Mat4 model() const;
  Material material_;
};

}  // namespace rs
