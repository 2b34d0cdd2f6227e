// An animation controller: the parameters, states and transitions of a state machine, as read
// from assets/controllers/<name>.json. Shared, read-only, by every machine that uses it.
//
//   { "clips": ["models/Clips.glb"],        clip files, searched after the model's own clips
//     "clipInfo": "models/clips.json",      optional: loop flag and events per clip, used by
//                                           states that give none themselves
//     "parameters": [ {"name": "Punch1", "type": "trigger"},
//                     {"name": "isGrounded", "type": "bool", "default": true},
//                     {"name": "celebration", "type": "int"}, {"name": "MovementSpeed", "type":
//                     "float"} ],
//     "defaultState": "Idle",               else the first state
//     "states": [ { "name": "Idle", "clip": "Idle", "speed": 1, "loop": true,
//                   "events": [ {"time": 0.2, "function": "PlaySFX", "argument": "FootStep"} ],
//                   "behaviours": [ {"type": "StateMachineFunctions", "NotifyAnimatorOnFinish":
//                   true} ], "transitions": [ { "to": "Walk",
//                                      "conditions": [ {"parameter": "MovementSpeed", "greater":
//                                      0.1} ], "exitTime": 0.9, "duration": 0.1, "canReenter":
//                                      false } ] } ],
//     "anyState": [ { "to": "Hit1", "conditions": [ {"parameter": "Hit1"} ], "canReenter": true } ]
//     }
//
// Conditions: a trigger is {"parameter": name} (set); a bool {"parameter", "equals": true|false};
// an int {"parameter", "equals" | "notEquals" | "greater" | "less": n}; a float
// {"parameter", "greater" | "less": x}. All conditions of a transition must hold. `exitTime` is
// a fraction of the state's clip (1 = its end; more than 1 counts further loops) that the state
// must have played; `duration` is the cross-fade in seconds. A transition needs conditions or an
// exit time. Any-state transitions are tried first, then the current state's, in file order.
// A transition to the state already playing restarts it only with "canReenter"; without, it
// takes its triggers and the state plays on.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace rs {

class StateBehaviour;

enum class ParameterKind : uint8_t { Trigger, Bool, Int, Float };
const char* parameterKindName(ParameterKind kind);

struct ParameterDef {
  std::string name;
  ParameterKind kind = ParameterKind::Trigger;
  bool defaultBool = false;
  int defaultInt = 0;
  float defaultFloat = 0;
};

enum class ConditionTest : uint8_t {
  TriggerSet,
  BoolEquals,
  IntEquals,
  IntNotEquals,
  IntGreater,
  IntLess,
  FloatGreater,
  FloatLess
};

struct Condition {
  int parameter = 0;  // index into AnimationController::parameters
  ConditionTest test = ConditionTest::TriggerSet;
  bool flag = false;
  int integer = 0;
  float number = 0;
};

struct TransitionDef {
  int from = -1;  // -1: from any state
  int to = 0;
  std::vector<Condition> conditions;
  std::optional<float> exitTime;
  float duration = 0;  // seconds of cross-fade
  bool canReenter = false;
};

struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string function;
  nlohmann::json argument;  // null: the operation is called without an argument
};

struct StateDef {
  std::string name;
  std::string clip;  // empty: a state without motion
  float speed = 1;
  bool loop = false;
  std::vector<AnimationEvent> events;  // by time
  std::vector<std::shared_ptr<const StateBehaviour>> behaviours;
  std::vector<int> transitions;  // indices into AnimationController::transitions
};

struct AnimationController {
  std::string file;
  std::vector<std::string> clipFiles;
  std::vector<ParameterDef> parameters;
  std::vector<StateDef> states;
  std::vector<TransitionDef> transitions;
  std::vector<int> anyStateTransitions;
  int defaultState = 0;

  int parameterIndex(const std::string& name) const;  // -1 when absent
  int stateIndex(const std::string& name) const;

 private:
  friend class ControllerReader;
  std::unordered_map<std::string, int> parameterByName_, stateByName_;
};

// Per-clip defaults from a clip table ({"clips": [{"name", "length", "loop", "events"}]}).
struct ClipInfo {
  bool loop = false;
  std::vector<AnimationEvent> events;
};
using ClipInfoTable = std::unordered_map<std::string, ClipInfo>;

// Reads a clip table; false with `error` naming the file and the JSON path.
bool parseClipInfo(const std::string& text, const std::string& file, ClipInfoTable& out,
                   std::string* error);

// The clip table of a file, read once by whoever caches them; null with `error` when unreadable.
using ClipInfoSource =
    std::function<const ClipInfoTable*(const std::string& file, std::string* error)>;

// Reads a controller. States without "events" or "loop" take them from the clip table that
// its "clipInfo" names. False with `error` naming the file, the JSON path and what was expected.
bool parseController(const std::string& text, const std::string& file,
                     const ClipInfoSource& clipInfo, AnimationController& out, std::string* error);

}  // namespace rs
