// A scene object: a name, a tag, a physics layer, an active flag, a transform and its
// components. Objects are made and destroyed through the World.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace rs {

class World;
struct TypeInfo;

// Holds its World by reference, so the world must outlive it. It cannot be copied, because its
// transform and handles are tied to its address.
class Object {
 public:
  Object(World& world, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(const std::string& tag);  // must be one of the project's tags
  // Does not check that the tag is defined; an unknown one just compares unequal.
  bool compareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);  // 0..31
  void setLayer(const std::string& layerName);
  // Goes up with each real layer change, so a caller can keep the last value and compare instead
  // of watching the layer.
  uint32_t layerChanges() const { return layerChanges_; }

  // The object's own flag. It can be true while activeInHierarchy is false.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return world_; }
  uint64_t id() const { return id_; }  // unique for the run, never reused
  ObjectRef ref() const { return ObjectRef(this); }
  bool destroyPending() const { return destroyPending_; }
  // "Scene/Ring/Post" style path of names from the root.
  std::string path() const;

  template <class T>
  T* addComponent();
  // Answers null, after logging, when the type has no way to create a component.
  Component* addComponent(const TypeInfo& type);
  template <class T>
  T* getComponent() const;
  Component* getComponent(const TypeInfo& type) const;
  template <class T>
  std::vector<T*> getComponents() const;
  // The search covers this object first, then its descendants. Without includeInactive, an
  // inactive start finds nothing.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  // Starts at this object and climbs to the root, whether or not the objects on the way are
  // active.
  template <class T>
  T* getComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls operation `message` on every component that has it; no handler, no effect.
  void send(const std::string& message);
  // A null argument means no argument. Exceptions derived from std::exception are logged, not
  // passed on to the sender.
  void send(const std::string& message, const nlohmann::json& argument);

 private:
  friend class World;
  friend class Transform;
  friend struct ObjectRef;
  friend struct ComponentRef;
  Component* attach(std::unique_ptr<Component> component, const TypeInfo* type);
  void parentChanged();
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  uint32_t layerChanges_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool staged_ = false;  // being built from data: no hooks until it is woken
  bool destroyPending_ = false;
  uint32_t slot_ = 0;
  uint64_t id_ = 0;
  Transform transform_;
  // Owns the components. Being declared last, it is destroyed first, so the name and transform
  // still exist while component destructors run.
  std::vector<std::unique_ptr<Component>> components_;
};

// The cast needs no check because the component handed to attach was made as a T.
template <class T>
T* Object::addComponent() {
  return static_cast<T*>(attach(makeComponent<T>(), TypeOf<T>::info));
}

// Uses dynamic_cast, so T may be a base class or an interface that several component types share.
// The first match in list order wins.
template <class T>
T* Object::getComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::getComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
  return out;
}

// Walks depth first, each object before its children. If a root has children B and C that both
// hold a T, the full search gives B's then C's, and firstOnly gives just B's.
template <class T>
void Object::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  // Returning here drops the whole branch, not only this object's own components.
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) {
      out.push_back(t);
      if (firstOnly) return;
    }
  for (Object* child : transform_.children()) {
    child->collectInChildren(out, includeInactive, firstOnly);
    // A child that found something ends the search here as well, so the stop passes up through
    // every level.
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  collectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  collectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* Object::getComponentInParent() const {
  for (const Object* o = this; o; o = o->transform_.parent())
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

// Defined here and not with Component because it needs the complete Object type. It searches the
// object that this component sits on, so it may find the component itself.
template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

}  // namespace rs
