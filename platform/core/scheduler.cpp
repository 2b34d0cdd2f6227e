// Deferred work: timed calls of operations by name, and routines.
#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace rs {

// ---------------------------------------------------------------- timed calls

void World::callLater(Component* c, const std::string& name, double delay) {
  // Checking the operation now reports a wrong name where it was asked for, and lets runTimedCalls
  // use findOp's result without a test.
  if (!c->type_ || !c->type_->findOp(name)) {
    logError("Trying to call " + name + " later on " + c->object_->name() + ": " + c->typeName() +
             " has no such operation");
    return;
  }
  // A negative delay counts as 0. The order number serves both as tie-breaker between calls due at
  // the same time and as the call's identity in runTimedCalls.
  timedCalls_.push_back(
      {ComponentRef(c), name, clock_.gameTime + std::max(0.0, delay), timedCallOrder_++});
}

void World::cancelCalls(Component* c, const std::string* name) {
  ComponentRef ref(c);
  // A null name cancels every pending call of the component.
  std::erase_if(timedCalls_,
                [&](const TimedCall& t) { return t.target == ref && (!name || t.name == *name); });
}

bool World::isCallPending(const Component* c, const std::string& name) const {
  ComponentRef ref(c);
  return std::any_of(timedCalls_.begin(), timedCalls_.end(),
                     [&](const TimedCall& t) { return t.target == ref && t.name == name; });
}

// Runs the calls that are due, earliest first and in the order made when times are equal. With
// game time at 5, a call due at 4.5 runs before one due at 5 even if it was made later.
void World::runTimedCalls() {
  if (timedCalls_.empty()) return;
  const uint64_t madeBefore = timedCallOrder_;  // calls made while running wait a frame
  // Copies, because an operation may add or cancel calls and so change timedCalls_ while this loop
  // is going on.
  std::vector<TimedCall> due;
  for (auto& t : timedCalls_)
    if (t.due <= clock_.gameTime && t.order < madeBefore) due.push_back(t);
  if (due.empty()) return;
  std::sort(due.begin(), due.end(), [](const TimedCall& a, const TimedCall& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (const TimedCall& call : due) {
    auto it = std::find_if(timedCalls_.begin(), timedCalls_.end(),
                           [&](const TimedCall& t) { return t.order == call.order; });
    if (it == timedCalls_.end()) continue;  // cancelled by an earlier call
    // Removed before it runs, so the operation sees itself as no longer pending and can schedule
    // itself again without that new call being erased.
    timedCalls_.erase(it);
    Component* c = call.target.get();
    // An earlier call in this batch may have destroyed the target.
    if (!c || c->destroying_) continue;
    try {
      c->type_->findOp(call.name)->call(c, Json::array());
    } catch (const std::exception& e) {
      logError("timed call " + call.name + " on " + c->object_->name() + " failed: " + e.what());
    }
  }
}

// ---------------------------------------------------------------- routines

void World::startRoutine(Component* c, const std::string& name, Routine routine) {
  // From here the frame belongs to the scheduler, so each path that ends the routine must destroy
  // it once.
  Routine::Handle h = routine.release();
  if (!h) return;
  // Only the object's activity counts, not the component's enabled flag. The routine has not begun
  // at this point, so none of its body runs.
  if (!c->object_->activeInHierarchy_ || c->destroying_) {
    logError("Routine " + (name.empty() ? std::string("(unnamed)") : name) +
             " couldn't be started because the object " + c->object_->name() + " is inactive");
    h.destroy();
    return;
  }
  auto task = std::make_unique<RoutineTask>();
  task->owner = ComponentRef(c);
  task->name = name;
  task->top = h;
  task->leaf = h;
  h.promise().task = task.get();
  RoutineTask& t = *task;
  // Stored before the first run because the body may start or stop routines itself. Each record
  // has its own allocation, so t stays valid when routines_ grows.
  routines_.push_back(std::move(task));
  runRoutine(t);
}

// Runs a routine up to its next wait or its end, then works out when that wait is over. It is used
// both for the first run and for later ones.
void World::runRoutine(RoutineTask& task) {
  task.running = true;
  // Cleared so that what is read after resume was set by a wait made in this run. The awaiters
  // fill in wait and amount but have no clock, so the end time is worked out below.
  task.wait = WaitKind::None;
  task.leaf.resume();
  task.running = false;
  if (task.cancelled) task.done = true;
  if (task.done) {
    // Destroying the outermost frame also destroys inner routines held as temporaries or locals in
    // it, through ~Routine.
    if (task.top) task.top.destroy();
    task.top = nullptr;
    return;
  }
  switch (task.wait) {
    case WaitKind::GameSeconds:
      task.until = clock_.gameTime + task.amount;
      task.since = clock_.frameCount;
      break;
    case WaitKind::RealSeconds:
      task.until = clock_.realTime + task.amount;
      task.since = clock_.frameCount;
      break;
    case WaitKind::Frame:
      // With frameCount at 12, a wait begun before the frame stage stores 11 and is ready in frame
      // 12 itself; one begun after it stores 12 and is ready in frame 13.
      task.since = frameStageBegun_ ? clock_.frameCount : clock_.frameCount - 1;
      break;
    case WaitKind::PhysicsStep:
      task.since = clock_.physicsStepCount;
      break;
    case WaitKind::None:
      break;
  }
}

void World::resumeRoutines(WaitKind kind) {
  if (routines_.empty()) return;
  // The count is taken once, so routines started by a resumed one are not visited in this pass.
  // Nothing is erased until the loop ends, which keeps the indexes valid.
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    RoutineTask& t = *routines_[i];
    if (t.done || t.wait != kind) continue;
    bool ready = false;
    switch (kind) {
      case WaitKind::GameSeconds:
        // The frame test makes even Seconds{0} wait for a later frame, so a loop around it can't
        // run twice in one frame.
        ready = clock_.frameCount > t.since && clock_.gameTime >= t.until;
        break;
      case WaitKind::RealSeconds:
        ready = clock_.frameCount > t.since && clock_.realTime >= t.until;
        break;
      case WaitKind::Frame:
        ready = clock_.frameCount > t.since;
        break;
      case WaitKind::PhysicsStep:
        ready = clock_.physicsStepCount > t.since;
        break;
      case WaitKind::None:
        break;
    }
    if (!ready) continue;
    Component* owner = t.owner.get();
    // Routines end with their owner, or when its object is found inactive as the wait runs out. An
    // object switched off and on again during the wait keeps its routine.
    if (!owner || owner->destroying_ || !owner->object_->activeInHierarchy_) {
      t.done = true;
      if (t.top) t.top.destroy();
      t.top = nullptr;
      continue;
    }
    runRoutine(t);
  }
  // The one place where records are removed; those ended by stopRoutines stay in the list, marked
  // done, until a pass gets here.
  std::erase_if(routines_, [](const std::unique_ptr<RoutineTask>& t) { return t->done; });
}

void World::stopRoutines(Component* c, const std::string* name) {
  ComponentRef ref(c);
  for (auto& t : routines_) {
    if (t->done || !(t->owner == ref) || (name && t->name != *name)) continue;
    // A routine that stops itself is still executing, and destroying its frame now would pull it
    // from under the running code. runRoutine ends it once control returns.
    if (t->running) {
      t->cancelled = true;  // ends at its next wait
      continue;
    }
    t->done = true;
    if (t->top) t->top.destroy();
    t->top = nullptr;
  }
}

bool World::isRoutineRunning(const Component* c, const std::string& name) const {
  ComponentRef ref(c);
  return std::any_of(routines_.begin(), routines_.end(), [&](const auto& t) {
    // A cancelled routine counts as stopped at once, though its code may still be running up to
    // its next wait.
    return !t->done && !t->cancelled && t->owner == ref && t->name == name;
  });
}

// ---------------------------------------------------------------- Component's side

Transform& Component::transform() const {
  return object_->transform();
}
World& Component::world() const {
  return object_->world();
}

const std::string& Component::typeName() const {
  static const std::string unknown = "(unregistered component)";
  return type_ ? type_->name : unknown;
}

void Component::setEnabled(bool on) {
  object_->world().setComponentEnabled(this, on);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_->activeInHierarchy() && !destroying_;
}

void Component::send(const std::string& message) const {
  send(message, nullptr);
}

void Component::send(const std::string& message, const nlohmann::json& argument) const {
  object_->send(message, argument);
}

void Component::callLater(const std::string& name, double delay) {
  world().callLater(this, name, delay);
}
void Component::cancelCalls() {
  world().cancelCalls(this, nullptr);
}
void Component::cancelCalls(const std::string& name) {
  world().cancelCalls(this, &name);
}
bool Component::isCallPending(const std::string& name) const {
  return world().isCallPending(this, name);
}

void Component::startRoutine(const std::string& name, Routine routine) {
  world().startRoutine(this, name, std::move(routine));
}
void Component::startRoutine(Routine routine) {
  world().startRoutine(this, "", std::move(routine));
}
void Component::stopRoutine(const std::string& name) {
  world().stopRoutines(this, &name);
}
void Component::stopAllRoutines() {
  world().stopRoutines(this, nullptr);
}
bool Component::isRoutineRunning(const std::string& name) const {
  return world().isRoutineRunning(this, name);
}

}  // namespace rs
