// The three collider shapes. Sizes are in the object's space and scale with it.
#pragma once

#include "platform/physics/collider.h"

namespace rs {

// A cylinder with hemispherical caps; `height` runs tip to tip, caps included.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int axis = 1;  // 0 = x, 1 = y (upright, as fighters stand), 2 = z

 protected:
  ShapeSettings shape(Vec3 scale) const override;
  ShapeFields shapeFields() const override;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};  // full size along each axis

 protected:
  ShapeSettings shape(Vec3 scale) const override;
  ShapeFields shapeFields() const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  ShapeSettings shape(Vec3 scale) const override;
  ShapeFields shapeFields() const override;
};

}  // namespace rs
