// An engine-wide service that the frame calls at fixed points (physics, animation,
// rendering, input). Systems are owned by the World and run in the order they were added.
#pragma once

namespace rs {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void onPlatformEvents() {}            // frame start: input state for this frame
  virtual void onPhysicsStep(double /*dt*/) {}  // after the components' physics step hooks
  virtual void onAnimate(double /*dt*/) {}      // after onFrame, timed calls and routines
  virtual void onRender() {}                    // after onFrameEnd
  virtual void onSceneUnloaded() {}             // the old scene's objects are gone
};

}  // namespace rs
