// A call that a lower layer makes and a higher layer answers: the fighters ask, the match
// replies. One answerer at a time, known by an owner pointer so that it can step down when it
// is disabled or destroyed; with no answerer a call does nothing and returns its fallback.
// resetProcessState() withdraws every answerer except those that answer for the whole run.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/process_state.h"

namespace rs {

template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> {
 public:
  Hook() {
    addResettable(this, [](void* self) {
      auto* hook = static_cast<Hook*>(self);
      if (!hook->forProcess_) hook->withdraw(hook->owner_);
    });
  }
  ~Hook() { removeResettable(this); }
  Hook(const Hook&) = delete;
  Hook& operator=(const Hook&) = delete;

  // Replaces any earlier answerer.
  void answer(const void* owner, std::function<R(Args...)> fn) {
    owner_ = owner;
    fn_ = std::move(fn);
    forProcess_ = false;
  }
  // An answer given once, when the types are registered, that stands for the whole run.
  void answerForProcess(const void* owner, std::function<R(Args...)> fn) {
    answer(owner, std::move(fn));
    forProcess_ = true;
  }
  // Steps down only if `owner` is the one answering now.
  void withdraw(const void* owner) {
    if (owner_ != owner) return;
    owner_ = nullptr;
    fn_ = nullptr;
  }
  bool answered() const { return static_cast<bool>(fn_); }
  const void* owner() const { return owner_; }

  // The answer, or `fallback` when nobody answers.
  template <class F = R>
  requires(!std::is_void_v<F>) R callOr(F fallback, Args... args)
  const { return fn_ ? fn_(std::forward<Args>(args)...) : fallback; }
  // True when somebody answered.
  bool call(Args... args) const requires std::is_void_v<R> {
    if (!fn_) return false;
    fn_(std::forward<Args>(args)...);
    return true;
  }

 private:
  const void* owner_ = nullptr;
  std::function<R(Args...)> fn_;
  bool forProcess_ = false;
};

}  // namespace rs
