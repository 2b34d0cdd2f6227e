// The frame's animation step: advances every enabled state machine by the frame's game time,
// after onFrame, timed calls and routines, before onFrameEnd. It also owns the world's caches of
// model files and controllers.
#pragma once

#include <vector>

#include "platform/animation/controller_library.h"
#include "platform/animation/model_library.h"
#include "platform/core/engine_system.h"

namespace rs {

class World;
class AnimationStateMachine;

class AnimationSystem : public EngineSystem {
 public:
  explicit AnimationSystem(World& world);

  // The world's animation system, added to it on first use.
  static AnimationSystem& of(World& world);

  void onAnimate(double dt) override;

  ModelLibrary& models() { return models_; }
  ControllerLibrary& controllers() { return controllers_; }

  void add(AnimationStateMachine* machine);
  void remove(AnimationStateMachine* machine);
  size_t machineCount() const { return machines_.size(); }

 private:
  ModelLibrary models_;
  ControllerLibrary controllers_;
  std::vector<AnimationStateMachine*> machines_;
  bool advancing_ = false;
  bool holes_ = false;  // entries removed while advancing, compacted afterwards
};

// Adds the animation system to `world` (once).
void installAnimationSystem(World& world);

}  // namespace rs
