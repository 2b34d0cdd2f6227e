// The shape of an object for contacts, triggers and queries. On an object with a RigidBody it
// is part of that body; otherwise it is static and follows its object's transform (the ring
// floor, walls, trigger areas). Its layer is its object's layer. Disabling the component takes
// the collider out of everything.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/physics_world.h"

namespace rs {

class PhysicsSystem;
class RigidBody;

class Collider : public Component {
 public:
  Collider();

  // Reports contacts to the hooks of both objects and never pushes or is pushed.
  bool isTrigger = false;
  // Offset from the object's origin in its own space (scaled with it), metres.
  Vec3 centre;

  // World-space box around the collider as it is now; while disabled, an empty box at its
  // centre.
  Bounds bounds() const;
  // The body this collider is part of, or nullptr for a static collider.
  RigidBody* attachedRigidBody() const;
  // Queries return colliders in this order: the order the collider components were made.
  std::uint64_t serial() const { return serial_; }

  void onEnable() override;
  void onDisable() override;

  ColliderSettings settings() const;
  ColliderId colliderId() const { return colliderId_; }

 protected:
  // The shape in the object's space, dimensions multiplied by `scale` (the object's
  // world scale, each axis positive).
  virtual ShapeSettings shape(Vec3 scale) const = 0;
  // The shape's own fields as they are now, cheap to compare: while they, the collider's
  // fields, its layer and its transform stay the same, so does the shape.
  struct ShapeFields {
    Vec3 dimensions;
    int axis = 0;
    bool operator==(const ShapeFields&) const = default;
  };
  virtual ShapeFields shapeFields() const = 0;

 private:
  friend class PhysicsSystem;
  PhysicsSystem* system_ = nullptr;
  ColliderId colliderId_ = 0;
  RigidBody* body_ = nullptr;
  std::uint64_t serial_ = 0;
  // What the simulation last took from this component (a cache, so reading bounds may bring it
  // up to date): the pose with the transform's change stamp at that moment, and the settings.
  mutable Vec3 syncedPosition_;
  mutable Quat syncedRotation_;
  mutable uint64_t syncedStamp_ = 0;
  mutable ColliderSettings pushedSettings_;

  // What the settings are made from, apart from the transform.
  struct SettingsInputs {
    bool isTrigger = false;
    Vec3 centre;
    int layer = 0;
    ShapeFields shape;
    bool operator==(const SettingsInputs&) const = default;
  };
  SettingsInputs settingsInputs() const;
  mutable SettingsInputs pushedInputs_;
};

}  // namespace rs
