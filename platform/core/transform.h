// Position, rotation and scale of a scene object, relative to its parent, and the
// parent/child links. Every object has exactly one, owned by the object.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace rs {

class Object;

class Transform {
 public:
  explicit Transform(Object* owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalScale(Vec3 s);
  void setLocalPose(Vec3 p, Quat q);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setPose(Vec3 p, Quat q);
  Vec3 eulerAngles() const { return rotation().toEuler(); }
  void setEulerAngles(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  void setForward(Vec3 direction) { setRotation(Quat::lookRotation(direction)); }
  void lookAt(Vec3 target, Vec3 up = Vec3::up());
  void translate(Vec3 worldOffset) { setPosition(position() + worldOffset); }

  Mat4 localToWorld() const;
  Mat4 worldToLocal() const { return localToWorld().inverse(); }
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

  Object* parent() const { return parent_; }
  // Re-parents; keepWorldPose keeps the world position and rotation (else the local ones).
  void setParent(Object* parent, bool keepWorldPose = true);
  const std::vector<Object*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Object* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  // A descendant by a path of names separated by '/', e.g. "Model/Hand_R".
  Object* find(const std::string& path) const;
  Object* root() const;
  bool isChildOf(const Object* ancestor) const;
  int siblingIndex() const;

  // Counts every change made to this transform's own values (not its parents'); writing the
  // values it already holds is no change.
  uint64_t changeCount() const { return changes_; }
  // Change stamps: every change to any transform (values or parent) takes the next number of
  // one process-wide count, so "has this moved since stamp S" is one comparison, also for a
  // world built on one thread and run on another. The world pose and scale depend on the
  // parents too: worldChangeStamp() is the latest stamp up the parent chain. The count is not
  // a locked increment (transforms change thousands of times a frame), so it holds while one
  // thread at a time changes transforms, as the game does.
  static uint64_t latestChangeStamp() { return latestStamp_.load(std::memory_order_relaxed); }
  uint64_t changeStamp() const { return stamp_; }
  uint64_t worldChangeStamp() const;
  Object* owner() const { return owner_; }

 private:
  friend class World;
  friend class Object;
  Object* owner_;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::one();
  uint64_t changes_ = 0;
  uint64_t stamp_ = 0;
  static std::atomic<uint64_t> latestStamp_;

  void stamp() {
    stamp_ = latestStamp_.load(std::memory_order_relaxed) + 1;
    latestStamp_.store(stamp_, std::memory_order_relaxed);
  }
  void changed() {
    ++changes_;
    stamp();
  }
};

}  // namespace rs
