// The base of everything drawn in the 3D scene. Its enabled flag shows and hides it, which is
// what the blink routines toggle; Object::getComponentsInChildren<Renderer>() collects them.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rs {

class FrameBuilder;

class Renderer : public Component {
 public:
  // Adds this renderer's draw items for the frame (called only while active and enabled).
  virtual void collect(FrameBuilder& frame) = 0;
  // World-space axis-aligned bounds; false when there is nothing to draw yet.
  virtual bool worldBounds(Vec3* min, Vec3* max) const = 0;
  // Whether worldBounds is tight enough to skip the renderer when it is out of view.
  virtual bool cullable() const { return true; }
};

// Bounds of a local box under a transform matrix.
void transformBounds(const Mat4& model, Vec3 localMin, Vec3 localMax, Vec3* min, Vec3* max);

}  // namespace rs
