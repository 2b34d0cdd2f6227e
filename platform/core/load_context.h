// While data is applied to new objects, the object whose fields are being set, so that
// object paths in the data ("../Model/Hand_R") resolve from it.
#pragma once

namespace rs {

class Object;

class LoadContext {
 public:
  explicit LoadContext(const Object* self) : previous_(current_) { current_ = self; }
  ~LoadContext() { current_ = previous_; }
  LoadContext(const LoadContext&) = delete;
  LoadContext& operator=(const LoadContext&) = delete;
  static const Object* self() { return current_; }

 private:
  const Object* previous_;
  static inline thread_local const Object* current_ = nullptr;
};

}  // namespace rs
