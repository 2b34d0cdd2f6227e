// The animation state machine on a model object: plays the states of its controller, moves
// between them on its parameters (triggers, bools, integers, floats), fires the clips' animation
// events as messages to the components of its object, tells state behaviours when states are
// entered and left, and hands the clip's root motion to the object. The animation system
// advances it once per frame after the frame's routines, on game time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/controller.h"
#include "platform/animation/pose_binding.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rs {

// What the root node did this frame, in the parent's frame of the machine's object.
struct RootMotion {
  Vec3 position;
  Quat rotation;
};

class AnimationStateMachine : public Component {
 public:
  // Asset name of the controller ("controllers/Player.json"). Changing it restarts the machine.
  std::string controller;
  // On: the root node's clip translation moves this object's local position. Off: the root
  // stays where the model put it and the clip's travel is dropped.
  bool applyRootMotion = false;
  // The node whose translation is the clip's travel.
  std::string rootNode = "Root";

  void onStart() override;
  void onEnable() override;
  void onDisable() override;

  // ---- parameters; a name the controller lacks is ignored with one log line per name
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  void SetInteger(const std::string& name, int value);
  void SetFloat(const std::string& name, float value);
  bool GetBool(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  bool IsTriggerSet(const std::string& name) const;

  // ---- where it is
  std::string CurrentState() const;
  bool IsInState(const std::string& name) const;
  // Seconds of the current state's clip played, as a fraction of its length (1 = one play).
  float NormalizedTime() const;
  bool IsInTransition() const { return fade_.active; }
  bool hasController() const { return def_ != nullptr; }
  const AnimationController* definition() const { return def_.get(); }

  // This frame's root motion (zero when applyRootMotion is off); read it in onFrameEnd.
  const RootMotion& rootMotion() const { return rootMotion_; }

  // Advances by `dt` seconds of game time. The animation system calls it; tests may too. With
  // no time passing, a machine that has not posed its model yet does so, nothing else.
  void advance(float dt);
  // Binds again to the node objects under this object (after they were rebuilt).
  void Rebind();

 private:
  struct Value {
    bool flag = false;  // bools and triggers
    int integer = 0;
    float number = 0;
  };
  struct Play {
    int state = -1;
    double time = 0;    // seconds of clip played since the state was entered
    bool fresh = true;  // not yet advanced: an event at 0 is still to come
    std::vector<KeyCursor> cursors;
    KeyCursor rootCursor = 0, rootTurnCursor = 0;
  };
  struct Fade {
    bool active = false;
    bool frozenSource = false;  // an interrupted fade fades on from the pose it had reached
    float elapsed = 0, duration = 0;
  };

  bool prepare();
  void bind();
  Value* find(const std::string& name, ParameterKind kind, const char* use);
  const Value* find(const std::string& name, ParameterKind kind, const char* use) const;
  void reportUnknown(const std::string& name, const std::string& why) const;
  void step(Play& play, float dt, bool fireEvents, RootMotion* moved);
  bool tryTransitions();
  bool conditionsHold(const TransitionDef& t) const;
  void enter(int state, float duration);
  void samplePlay(Play& play, std::vector<NodePose>& pose);
  void writePose();
  const BoundClip& clipOf(int state) const;

  std::shared_ptr<const AnimationController> def_;
  std::string boundController_;
  bool bound_ = false;
  bool posed_ = false;  // the pose has been written at least once since binding
  bool registered_ = false;
  std::vector<Value> values_;
  NodeSlots slots_;
  std::vector<BoundClip> clips_;  // one per distinct clip
  std::vector<int> clipOfState_;  // index into clips_, -1: no clip
  std::vector<NodePose> rest_, poseA_, poseB_, out_;
  Play current_, source_;
  Fade fade_;
  RootMotion rootMotion_;
};

}  // namespace rs
