// One frame of the game, top to bottom. Everything runs on this one thread.
#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/records.h"
#include "platform/core/world.h"

namespace rs {
namespace {

constexpr double kLongestFrame = 0.25;  // a hitch longer than this is not simulated
constexpr int kMostStepsPerFrame = 8;

bool callable(const Component* c) {
  return c->started() && c->enabled() && c->object().activeInHierarchy() &&
         !c->object().destroyPending();
}

}  // namespace

void World::runFrame(double realDelta) {
  current_ = this;
  realDelta = std::clamp(realDelta, 0.0, kLongestFrame);
  clock_.realFrameTime = realDelta;
  clock_.frameTime = realDelta * clock_.timeScale;
  clock_.realTime += realDelta;
  clock_.gameTime += clock_.frameTime;
  ++clock_.frameCount;
  Records::setFrame(clock_.frameCount);
  frameStageBegun_ = false;

  // 1. Platform events: this frame's input state, pointer events to the UI.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onPlatformEvents();

  // 2. Start hooks of components made since the last frame.
  runStarts();

  // 3. Physics steps for the scaled time that has built up.
  runPhysicsSteps();

  // 4. Frame hooks, then due timed calls, then routines waiting on frames or seconds.
  frameStageBegun_ = true;
  for (size_t i = 0, n = frameHooks_.size(); i < n; ++i)
    if (Component* c = frameHooks_[i]; callable(c)) c->onFrame();
  runTimedCalls();
  resumeRoutines(WaitKind::Frame);
  resumeRoutines(WaitKind::GameSeconds);
  resumeRoutines(WaitKind::RealSeconds);

  // 5. Animation: state machines, animation events, root motion.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onAnimate(clock_.frameTime);

  // 6. End-of-frame hooks.
  for (size_t i = 0, n = endHooks_.size(); i < n; ++i)
    if (Component* c = endHooks_[i]; callable(c)) c->onFrameEnd();

  // 7. Rendering (systems skip it when nothing is to be drawn).
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onRender();

  // 8. What was destroyed goes now; then a pending scene load.
  flushDestroyed();
  performPendingLoad();
}

void World::runStarts() {
  if (pendingStart_.empty()) return;
  std::vector<Component*> waiting = std::move(pendingStart_);
  pendingStart_.clear();
  std::vector<Component*> later;
  for (Component* c : waiting) {
    if (componentSlots_[c->slot_].item != c || c->destroying_ || c->started_) continue;
    if (c->created_ && c->enabled_ && c->object_->activeInHierarchy_) {
      c->started_ = true;
      c->onStart();
    } else {
      later.push_back(c);  // starts in the first frame it is enabled
    }
  }
  pendingStart_.insert(pendingStart_.begin(), later.begin(), later.end());
}

void World::runPhysicsSteps() {
  clock_.accumulator += clock_.frameTime;
  const double step = Clock::kPhysicsStep;
  int steps = 0;
  double frameTime = clock_.frameTime;
  while (clock_.accumulator >= step - 1e-9 && steps < kMostStepsPerFrame) {
    clock_.accumulator -= step;
    ++steps;
    ++clock_.physicsStepCount;
    clock_.inPhysicsStep = true;
    clock_.frameTime = step;
    for (size_t i = 0, n = stepHooks_.size(); i < n; ++i)
      if (Component* c = stepHooks_[i]; callable(c)) c->onPhysicsStep();
    resumeRoutines(WaitKind::PhysicsStep);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onPhysicsStep(step);
    clock_.inPhysicsStep = false;
    clock_.frameTime = frameTime;
  }
  if (steps == kMostStepsPerFrame) clock_.accumulator = std::min(clock_.accumulator, step);
  if (clock_.accumulator < 0) clock_.accumulator = 0;
}

void World::performPendingLoad() {
  if (!pendingLoad_) return;
  if (pendingLoad_->framesToWait > 0) {
    --pendingLoad_->framesToWait;
    if (pendingLoad_->async) pendingLoad_->async->progress = 0.5f;
    return;
  }
  PendingLoad load = std::move(*pendingLoad_);
  pendingLoad_.reset();
  std::string error;
  bool ok = swapScene(load.scene, &error);
  if (!ok) logError(error);
  if (load.async) {
    load.async->progress = 1;
    load.async->isDone = true;
    load.async->failed = !ok;
  }
}

}  // namespace rs
