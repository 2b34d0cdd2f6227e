// Generation-checked references to objects and components. A handle whose target has been
// destroyed reads as empty; a default handle is empty. Handles resolve in the current world.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rs {

class Object;
class Component;

struct ObjectRef {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: no object

  ObjectRef() = default;
  ObjectRef(const Object* object);  // NOLINT: a pointer converts to its handle
  Object* get() const;
  Object* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjectRef&) const = default;
};

struct ComponentRef {
  uint32_t index = 0;
  uint32_t generation = 0;

  ComponentRef() = default;
  ComponentRef(const Component* component);  // NOLINT
  Component* get() const;
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ComponentRef&) const = default;
};

// A typed component handle. T must be the component's type or one of its bases.
template <class T>
struct Ref {
  ComponentRef raw;

  Ref() = default;
  Ref(T* component) : raw(component) {}  // NOLINT
  Ref(std::nullptr_t) {}                 // NOLINT
  T* get() const { return static_cast<T*>(raw.get()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref&) const = default;
};

}  // namespace rs
