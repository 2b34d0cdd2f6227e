/*
 * Stores each pose as local values and derives the world pose on every call by recursing up the
 * parent chain, with no cached result. World setters convert into the parent's space and end in
 * the local setters, which take a change stamp only when the bits differ. Re-parenting keeps the
 * child's parent link and the parent's child list in step, then tells the owner.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <cstring>

#include "platform/core/object.h"

namespace rs {

std::atomic<uint64_t> Transform::latestStamp_{0};

// Takes the largest stamp on the way to the root: own 4, parent 9, grandparent 7 gives 9.
uint64_t Transform::worldChangeStamp() const {
  uint64_t latest = stamp_;
  for (const Object* p = parent_; p; p = p->transform().parent_)
    latest = std::max(latest, p->transform().stamp_);
  return latest;
}

// A write of the very same bits changes nothing, so it takes no stamp: whatever follows this
// transform need not look again.
namespace {
// Compares bytes, not numbers: 0.0 and -0.0 count as a change, while an identical NaN does not.
template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void Transform::setLocalPosition(Vec3 p) {
  if (sameBits(p, localPosition_)) return;
  localPosition_ = p;
  changed();
}
// Normalizes before comparing, because the held value is the normalized one.
void Transform::setLocalRotation(Quat q) {
  const Quat n = q.normalized();
  if (sameBits(n, localRotation_)) return;
  localRotation_ = n;
  changed();
}
void Transform::setLocalScale(Vec3 s) {
  if (sameBits(s, localScale_)) return;
  localScale_ = s;
  changed();
}
// Sets both values under one stamp; calling the two setters in turn could take two.
void Transform::setLocalPose(Vec3 p, Quat q) {
  const Quat n = q.normalized();
  if (sameBits(p, localPosition_) && sameBits(n, localRotation_)) return;
  localPosition_ = p;
  localRotation_ = n;
  changed();
}

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->transform().transformPoint(localPosition_);
}

Quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  return parent_->transform().rotation() * localRotation_;
}

// Multiplies per axis and ignores rotation: parent (2,1,1) with own (3,1,1) gives (6,1,1).
Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  return rs::scale(parent_->transform().lossyScale(), localScale_);
}

void Transform::setPosition(Vec3 p) {
  setLocalPosition(parent_ ? parent_->transform().inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
  setLocalRotation(parent_ ? parent_->transform().rotation().inverse() * q : q);
}

void Transform::setPose(Vec3 p, Quat q) {
  if (!parent_) return setLocalPose(p, q);
  const Transform& pt = parent_->transform();
  setLocalPose(pt.inverseTransformPoint(p), pt.rotation().inverse() * q);
}

void Transform::lookAt(Vec3 target, Vec3 up) {
  Vec3 dir = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
  if (dir.lengthSquared() > 1e-12f) setRotation(Quat::lookRotation(dir, up));
}

Mat4 Transform::localToWorld() const {
  Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->transform().localToWorld() * local : local;
}

Vec3 Transform::transformPoint(Vec3 p) const {
  Vec3 v = localRotation_ * rs::scale(localScale_, p) + localPosition_;
  return parent_ ? parent_->transform().transformPoint(v) : v;
}

// Undoes transformPoint in reverse: ancestors first, then position, rotation and scale. An axis
// with zero scale can't be inverted and yields 0.
Vec3 Transform::inverseTransformPoint(Vec3 p) const {
  Vec3 v = parent_ ? parent_->transform().inverseTransformPoint(p) : p;
  v = localRotation_.inverse() * (v - localPosition_);
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

void Transform::setParent(Object* parent, bool keepWorldPose) {
  if (parent == parent_ || parent == owner_) return;
  if (parent && parent->transform().isChildOf(owner_)) return;  // would make a cycle
  // The world pose must be read before the links change, as both getters go through parent_.
  Vec3 p = position();
  Quat q = rotation();
  if (parent_) std::erase(parent_->transform().children_, owner_);
  parent_ = parent;
  if (parent_) parent_->transform().children_.push_back(owner_);
  stamp();  // the world pose moves with the new parent unless kept below
  if (keepWorldPose) setPose(p, q);
  owner_->parentChanged();
}

// Walks one path part at a time. Empty parts and "." stay put, so "" returns the owner; ".." on a
// root returns null, and among children of equal name the first wins.
Object* Transform::find(const std::string& path) const {
  const Transform* at = this;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    Object* next = nullptr;
    if (part == "." || part.empty()) {
      next = at->owner_;
    } else if (part == "..") {
      next = at->parent_;
    } else {
      for (Object* c : at->children_)
        if (c->name() == part) {
          next = c;
          break;
        }
    }
    if (!next) return nullptr;
    at = &next->transform();
    if (slash == std::string::npos) return next;
    start = slash + 1;
  }
  return nullptr;
}

Object* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = &t->parent_->transform();
  return t->owner_;
}

// Starts at the owner itself, so an object counts as its own child; setParent's cycle check starts
// from the same point.
bool Transform::isChildOf(const Object* ancestor) const {
  for (Object* p = owner_; p; p = p->transform().parent_)
    if (p == ancestor) return true;
  return false;
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& c = parent_->transform().children_;
  return static_cast<int>(std::find(c.begin(), c.end(), owner_) - c.begin());
}

}  // namespace rs
