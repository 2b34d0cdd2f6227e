// The base of every game component. The world calls its hooks at fixed moments of the frame:
//   onCreate    once, when the component first exists on an active object
//   onEnable    each time it becomes enabled on an active object (after onCreate)
//   onStart     once, at the start of the first frame in which it is enabled
//   onFrame / onPhysicsStep / onFrameEnd   every frame, every physics step, at frame end
//   onTrigger   when a trigger contact starts, with the other collider
//   onDisable   each time it stops being enabled and active (also before destruction)
//   onDestroy   once, when it is destroyed at the end of the frame (if onCreate ran)
// Disabled components and components on inactive objects get no frame, step or trigger calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/handle.h"

namespace rs {

class Object;
class Transform;
class World;
class Routine;
struct TypeInfo;

// A new component of type T, knowing which of the frame hooks T overrides.
template <class T>
std::unique_ptr<T> makeComponent();

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onFrame() {}
  virtual void onPhysicsStep() {}
  virtual void onFrameEnd() {}
  virtual void onTrigger(Component& /*otherCollider*/) {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  Object& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  const TypeInfo* type() const { return type_; }
  const std::string& typeName() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  template <class T>
  T* getComponent() const;

  // Messages by name to every component of this object; no handler, no effect.
  void send(const std::string& message) const;
  void send(const std::string& message, const nlohmann::json& argument) const;

  // Calls this component's operation `name` after `delaySeconds` of game time.
  void callLater(const std::string& name, double delaySeconds);
  void cancelCalls();
  void cancelCalls(const std::string& name);
  bool isCallPending(const std::string& name) const;

  // Routines run until their first wait at once, then from the frame's routine points.
  void startRoutine(const std::string& name, Routine routine);
  void startRoutine(Routine routine);
  void stopRoutine(const std::string& name);
  void stopAllRoutines();
  bool isRoutineRunning(const std::string& name) const;

  // Which hooks the concrete type overrides, so the frame skips the others.
  enum Hook : uint8_t { kFrame = 1, kPhysicsStep = 2, kFrameEnd = 4 };
  uint8_t hooks() const { return hooks_; }

 private:
  template <class T>
  friend std::unique_ptr<T> makeComponent();
  friend class World;
  friend class Object;
  friend struct ObjectRef;
  friend struct ComponentRef;
  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  uint32_t slot_ = 0;
  uint8_t hooks_ = kFrame | kPhysicsStep | kFrameEnd;
  bool enabled_ = true;
  bool created_ = false;     // onCreate ran
  bool enableRan_ = false;   // onEnable ran without a matching onDisable
  bool started_ = false;     // onStart ran
  bool destroying_ = false;  // destroy was asked for
};

// The registered type entry of a C++ type, or nullptr (set by the registry).
template <class T>
struct TypeOf {
  static inline const TypeInfo* info = nullptr;
};

template <class T>
constexpr uint8_t hookMask() {
  uint8_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::onFrame), decltype(&Component::onFrame)>)
    m |= Component::kFrame;
  if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), decltype(&Component::onPhysicsStep)>)
    m |= Component::kPhysicsStep;
  if constexpr (!std::is_same_v<decltype(&T::onFrameEnd), decltype(&Component::onFrameEnd)>)
    m |= Component::kFrameEnd;
  return m;
}

template <class T>
std::unique_ptr<T> makeComponent() {
  auto c = std::make_unique<T>();
  c->hooks_ = hookMask<T>();
  return c;
}

}  // namespace rs
