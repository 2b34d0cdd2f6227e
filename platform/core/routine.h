// Routines: resumable C++20 coroutines owned by a component. A routine awaits
//   Seconds{t}        t seconds of game time (stands still while the time scale is 0)
//   RealSeconds{t}    t seconds of real time
//   NextFrame{}       the next frame routine point: this frame's when the wait begins before
//                     the frame's onFrame stage (at a physics step), else the next frame's
//   NextPhysicsStep{} the next physics step
//   another Routine   which then runs at once, and this one resumes when it has finished.
// Write one as a member function returning Routine and start it with startRoutine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <string>

#include "platform/core/handle.h"

namespace rs {

enum class WaitKind : uint8_t { None, GameSeconds, RealSeconds, Frame, PhysicsStep };

// The scheduler's record of one started routine.
struct RoutineTask {
  ComponentRef owner;
  std::string name;
  std::coroutine_handle<> top;   // the routine that was started
  std::coroutine_handle<> leaf;  // the innermost routine, the one to resume
  WaitKind wait = WaitKind::None;
  double amount = 0;   // seconds asked for by the wait just made
  double until = 0;    // when a seconds wait ends
  uint64_t since = 0;  // frame or step count when the wait began
  bool done = false;
  bool cancelled = false;
  bool running = false;
};

class Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();

  // Awaiting a routine runs it inside the awaiting one.
  bool await_ready() const { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent);
  void await_resume() {}

  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  Handle handle_;
};

namespace detail {
inline void beginWait(Routine::Handle h, WaitKind kind, double amount) {
  RoutineTask* task = h.promise().task;
  task->leaf = h;
  task->wait = kind;
  task->amount = amount;
}
}  // namespace detail

struct Seconds {
  double value;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::beginWait(h, WaitKind::GameSeconds, value);
  }
  void await_resume() const {}
};

struct RealSeconds {
  double value;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::beginWait(h, WaitKind::RealSeconds, value);
  }
  void await_resume() const {}
};

struct NextFrame {
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const { detail::beginWait(h, WaitKind::Frame, 0); }
  void await_resume() const {}
};

struct NextPhysicsStep {
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const { detail::beginWait(h, WaitKind::PhysicsStep, 0); }
  void await_resume() const {}
};

}  // namespace rs
