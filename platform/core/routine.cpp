/*
 * Links nested routines and ends them. Awaiting a routine gives it the parent's task and points
 * task->leaf at it. When it finishes, the final awaiter points leaf back and resumes the parent; a
 * routine with no parent marks the task done instead, leaving its frame for the owner to destroy.
 */
#include "platform/core/routine.h"

#include <exception>

#include "platform/core/log.h"

namespace rs {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.task) p.task->leaf = p.continuation;
    return p.continuation;
  }
  if (p.task) {
    p.task->done = true;
    p.task->wait = WaitKind::None;
  }
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  // Logged and not passed on: the routine still reaches its final suspend, so an awaiting parent
  // resumes as if it had finished normally.
  try {
    throw;
  } catch (const std::exception& e) {
    logError(std::string("routine stopped by an exception: ") + e.what());
  } catch (...) {
    logError("routine stopped by an exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
  RoutineTask* task = parent.promise().task;
  handle_.promise().task = task;
  handle_.promise().continuation = parent;
  if (task) task->leaf = handle_;
  return handle_;  // run the inner routine now
}

}  // namespace rs
