/*
 * Plays one controller on an object. advance runs a frame in a fixed order: prepare loads and
 * binds if needed, step moves the clock and fires events, tryTransitions may call enter, and
 * writePose blends the poses and writes the nodes. Parameter setters and getters reach values_
 * through find, which calls prepare first, and conditionsHold reads the same values. current_ is
 * the state being played and source_ the one being faded from. Event handlers and behaviours can
 * call back into the machine, so the clock and the current state are updated before they run.
 */
#include "platform/animation/state_machine.h"

#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

#include "platform/animation/animation_system.h"
#include "platform/animation/clip_timeline.h"
#include "platform/animation/model.h"
#include "platform/animation/model_library.h"
#include "platform/animation/state_behaviour.h"
#include "platform/core/log.h"
#include "platform/core/records.h"
#include "platform/core/world.h"

namespace rs {
namespace {
const BoundClip kNoClip;
}

void AnimationStateMachine::onStart() {
  prepare();
}

void AnimationStateMachine::onEnable() {
  AnimationSystem::of(world()).add(this);
  registered_ = true;
}

void AnimationStateMachine::onDisable() {
  if (registered_) AnimationSystem::of(world()).remove(this);
  registered_ = false;
}

// ---- loading and binding

bool AnimationStateMachine::prepare() {
  if (boundController_ != controller) {
    // The name is noted before the load, so a controller that fails to load is logged once and
    // tried again only when the name changes.
    boundController_ = controller;
    def_.reset();
    bound_ = false;
    current_ = Play{};
    fade_ = Fade{};
    if (!controller.empty()) {
      std::string error;
      def_ = AnimationSystem::of(world()).controllers().get(controller, &error);
      if (!def_) logError(error + " (animation state machine of " + object().path() + ")");
    }
    values_.clear();
    if (def_)
      for (const ParameterDef& p : def_->parameters) {
        Value v;
        v.flag = p.kind == ParameterKind::Bool && p.defaultBool;
        v.integer = p.defaultInt;
        v.number = p.defaultFloat;
        values_.push_back(v);
      }
  }
  if (!def_) return false;
  if (!bound_) bind();
  return true;
}

void AnimationStateMachine::bind() {
  // Set before the work because enter, at the end, runs behaviours that may set parameters and so
  // come back into prepare; with the flag still false that would bind again.
  bound_ = true;
  posed_ = false;
  slots_.clear();
  slots_.index(object());
  clips_.clear();
  clipOfState_.assign(def_->states.size(), -1);
  const Model* model = getComponent<Model>();
  ModelLibrary& library = AnimationSystem::of(world()).models();
  std::unordered_map<std::string, int> byName;
  for (size_t s = 0; s < def_->states.size(); ++s) {
    const std::string& name = def_->states[s].clip;
    if (name.empty()) continue;
    // States that share a clip name share one BoundClip, and a name already found missing gives -1
    // again without a second error line.
    if (auto it = byName.find(name); it != byName.end()) {
      clipOfState_[s] = it->second;
      continue;
    }
    std::shared_ptr<const AnimationClip> clip = model ? model->findClip(name) : nullptr;
    // The model's own clips come first, then the clip files in their listed order; the loop stops
    // at the first that has the name.
    for (size_t f = 0; !clip && f < def_->clipFiles.size(); ++f) {
      std::string error;
      auto file = library.get(def_->clipFiles[f], &error);
      if (file)
        clip = file->findClip(name);
      else
        logOnce(error + " (clips of " + def_->file + ")");
    }
    if (!clip) {
      logError(def_->file + ": state " + def_->states[s].name + " plays clip \"" + name +
               "\", which neither the model of " + object().path() +
               " nor the controller's clip files have");
      byName[name] = -1;
      continue;
    }
    clips_.push_back(bindClip(std::move(clip), slots_, rootNode));
    byName[name] = clipOfState_[s] = static_cast<int>(clips_.size()) - 1;
  }
  rest_.clear();
  // Taken after the loop over the states, because each bindClip can add slots and a pose needs an
  // entry for each slot.
  for (const NodeSlot& slot : slots_.slots()) rest_.push_back(slot.rest);
  poseA_ = poseB_ = out_ = rest_;
  // After a Rebind the state is kept and plays on from its time; only a new or restarted machine
  // enters the default state.
  if (current_.state < 0) enter(def_->defaultState, 0);
}

void AnimationStateMachine::Rebind() {
  // Only marks the binding as stale; the next prepare does the work. If an event handler calls
  // this, the advance under way stops right after its events.
  bound_ = false;
}

const BoundClip& AnimationStateMachine::clipOf(int state) const {
  int c = state >= 0 && state < static_cast<int>(clipOfState_.size()) ? clipOfState_[state] : -1;
  return c >= 0 ? clips_[c] : kNoClip;
}

// ---- parameters

void AnimationStateMachine::reportUnknown(const std::string& name, const std::string& why) const {
  logOnce("animation parameter \"" + name + "\" ignored: " + why);
}

AnimationStateMachine::Value* AnimationStateMachine::find(const std::string& name,
                                                          ParameterKind kind, const char* use) {
  // Parameters may be written before the machine's first frame: load the controller now.
  if (!prepare() && !def_) return nullptr;
  int i = def_->parameterIndex(name);
  if (i < 0) {
    reportUnknown(name, def_->file + " has no parameter of that name");
    return nullptr;
  }
  if (def_->parameters[i].kind != kind) {
    reportUnknown(name, std::string("it is a ") + parameterKindName(def_->parameters[i].kind) +
                            " in " + def_->file + ", not a " + use);
    return nullptr;
  }
  return &values_[i];
}

const AnimationStateMachine::Value* AnimationStateMachine::find(const std::string& name,
                                                                ParameterKind kind,
                                                                const char* use) const {
  // Reading loads the controller just as writing does; nothing a caller can see changes.
  return const_cast<AnimationStateMachine*>(this)->find(name, kind, use);
}

void AnimationStateMachine::SetTrigger(const std::string& name) {
  if (Value* v = find(name, ParameterKind::Trigger, "trigger")) {
    // The flag stays up across frames, so a trigger set early waits for a transition that tests
    // it.
    v->flag = true;
    Records::add("animationTrigger", {{"object", object().path()}, {"trigger", name}});
  }
}

void AnimationStateMachine::ResetTrigger(const std::string& name) {
  if (Value* v = find(name, ParameterKind::Trigger, "trigger")) v->flag = false;
}

void AnimationStateMachine::SetBool(const std::string& name, bool value) {
  if (Value* v = find(name, ParameterKind::Bool, "bool")) v->flag = value;
}

void AnimationStateMachine::SetInteger(const std::string& name, int value) {
  if (Value* v = find(name, ParameterKind::Int, "int")) v->integer = value;
}

void AnimationStateMachine::SetFloat(const std::string& name, float value) {
  if (Value* v = find(name, ParameterKind::Float, "float")) v->number = value;
}

bool AnimationStateMachine::GetBool(const std::string& name) const {
  const Value* v = find(name, ParameterKind::Bool, "bool");
  return v && v->flag;
}

int AnimationStateMachine::GetInteger(const std::string& name) const {
  const Value* v = find(name, ParameterKind::Int, "int");
  return v ? v->integer : 0;
}

float AnimationStateMachine::GetFloat(const std::string& name) const {
  const Value* v = find(name, ParameterKind::Float, "float");
  return v ? v->number : 0;
}

bool AnimationStateMachine::IsTriggerSet(const std::string& name) const {
  const Value* v = find(name, ParameterKind::Trigger, "trigger");
  return v && v->flag;
}

// ---- where it is

std::string AnimationStateMachine::CurrentState() const {
  return def_ && current_.state >= 0 ? def_->states[current_.state].name : std::string();
}

bool AnimationStateMachine::IsInState(const std::string& name) const {
  return def_ && current_.state >= 0 && def_->states[current_.state].name == name;
}

float AnimationStateMachine::NormalizedTime() const {
  if (!def_ || current_.state < 0) return 0;
  float length = clipOf(current_.state).length();
  // The time is not wrapped, so a looping state counts on: 5 seconds of a 2 second clip give 2.5.
  if (length > 0) return static_cast<float>(current_.time / length);
  // A state without motion has done its one play as soon as any time has passed.
  return current_.time > 0 ? std::numeric_limits<float>::infinity() : 0;
}

// ---- the frame

void AnimationStateMachine::advance(float dt) {
  if (!prepare() || current_.state < 0) return;
  if (dt <= 0) {
    if (!posed_) writePose();
    return;
  }
  RootMotion moved, sourceMoved;
  step(current_, dt, true, &moved);
  // An event handler may have switched this machine off or given it another controller.
  if (!isActiveAndEnabled() || boundController_ != controller || !bound_) return;
  float w = 1;
  if (fade_.active) {
    fade_.elapsed += dt;
    // enter makes a fade active only with a duration above 0, so this never divides by zero. At
    // 0.1 of 0.4 seconds w is 0.25: a source that moved 2 and a current state that moved 4 give
    // 2.5. A frozen source is not stepped and adds no motion.
    w = clamp01(fade_.elapsed / fade_.duration);
    if (!fade_.frozenSource) step(source_, dt, false, &sourceMoved);
    moved.position = lerp(sourceMoved.position, moved.position, w);
    moved.rotation = slerp(sourceMoved.rotation, moved.rotation, w);
  }
  tryTransitions();
  writePose();
  // Checked after writePose so that the last frame of a fade is still blended, at weight 1. A fade
  // that tryTransitions has just begun has elapsed 0 and goes on.
  if (fade_.active && fade_.elapsed >= fade_.duration) fade_.active = false;

  rootMotion_ = applyRootMotion ? moved : RootMotion{};
  if (applyRootMotion && moved.position != Vec3::zero()) {
    Transform& t = transform();
    // The travel is scaled and then turned: with scale 2 and a quarter turn about the vertical
    // axis, a move of 1 along one horizontal axis becomes 2 along the other. The turn in
    // moved.rotation is not applied here, only offered through rootMotion.
    t.setLocalPosition(t.localPosition() +
                       t.localRotation() * scale(t.localScale(), moved.position));
  }
}

void AnimationStateMachine::step(Play& play, float dt, bool fireEvents, RootMotion* moved) {
  const StateDef& state = def_->states[play.state];
  const BoundClip& clip = clipOf(play.state);
  // With speed 2, a dt of 0.1 and a time of 1.9, the span runs from 1.9 to 2.1. fresh goes into
  // the span before it is cleared, so only the first step after entering counts as the start.
  PlaySpan span{play.time, play.time + static_cast<double>(dt) * state.speed, play.fresh};
  play.time = span.to;
  play.fresh = false;
  if (clip.rootTranslation)
    moved->position =
        translationMoved(*clip.rootTranslation, clip.length(), state.loop, span, play.rootCursor);
  if (clip.rootRotation)
    moved->rotation =
        rotationTurned(*clip.rootRotation, clip.length(), state.loop, span, play.rootTurnCursor);
  // A state being faded out plays on in silence: only current_ is stepped with events.
  if (!fireEvents || state.events.empty()) return;
  // The controller stays alive through the handlers even if one of them replaces it.
  std::shared_ptr<const AnimationController> keep = def_;
  forEachEventPassed(state.events, clip.length(), state.loop, span,
                     [&](const AnimationEvent& e) { object().send(e.function, e.argument); });
}

bool AnimationStateMachine::conditionsHold(const TransitionDef& t) const {
  // With no conditions the answer is true, so such a transition waits for its exit time alone, or
  // is taken at once if it has none.
  for (const Condition& c : t.conditions) {
    const Value& v = values_[c.parameter];
    bool ok = false;
    switch (c.test) {
      case ConditionTest::TriggerSet:
        ok = v.flag;
        break;
      case ConditionTest::BoolEquals:
        ok = v.flag == c.flag;
        break;
      case ConditionTest::IntEquals:
        ok = v.integer == c.integer;
        break;
      case ConditionTest::IntNotEquals:
        ok = v.integer != c.integer;
        break;
      case ConditionTest::IntGreater:
        ok = v.integer > c.integer;
        break;
      case ConditionTest::IntLess:
        ok = v.integer < c.integer;
        break;
      case ConditionTest::FloatGreater:
        ok = v.number > c.number;
        break;
      case ConditionTest::FloatLess:
        ok = v.number < c.number;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool AnimationStateMachine::tryTransitions() {
  auto consider = [&](int index) {
    const TransitionDef& t = def_->transitions[index];
    // The exit time is a fraction of the clip: 0.9 of a 2 second clip opens the transition from
    // 1.8 seconds on.
    if (t.exitTime && NormalizedTime() < *t.exitTime) return false;
    if (!conditionsHold(t)) return false;
    // Triggers are cleared before enter, so one that a behaviour sets during enter stays up.
    for (const Condition& c : t.conditions)
      if (c.test == ConditionTest::TriggerSet) values_[c.parameter].flag = false;
    // Asked for the state already playing, a transition that may not re-enter it takes its
    // triggers and leaves the clip playing on.
    if (t.to == current_.state && !t.canReenter) return false;
    enter(t.to, t.duration);
    return true;
  };
  // Transitions from any state go first, and the first one taken ends the search, so one call
  // takes at most one.
  for (int i : def_->anyStateTransitions)
    if (consider(i)) return true;
  for (int i : def_->states[current_.state].transitions)
    if (consider(i)) return true;
  return false;
}

void AnimationStateMachine::enter(int state, float duration) {
  const int old = current_.state;
  if (duration > 0 && old >= 0) {
    if (fade_.active) {
      poseA_ = out_;  // fade on from the pose already reached
      fade_.frozenSource = true;
    } else {
      // The swap hands the playing state, with its time and cursors, to source_; what current_
      // gets back is overwritten below.
      std::swap(source_, current_);
      fade_.frozenSource = false;
    }
    fade_.active = true;
    fade_.elapsed = 0;
    fade_.duration = duration;
  } else {
    fade_.active = false;
  }
  current_.state = state;
  current_.time = 0;
  current_.fresh = true;
  current_.cursors.clear();
  current_.rootCursor = current_.rootTurnCursor = 0;
  Records::add("animationState",
               {{"object", object().path()}, {"state", def_->states[state].name}});
  // current_ already names the new state when the exit hooks run, so CurrentState gives the new
  // one in both kinds of hook. keep holds the controller alive if a hook replaces it.
  std::shared_ptr<const AnimationController> keep = def_;
  if (old >= 0)
    for (const auto& b : keep->states[old].behaviours) b->onStateExit(*this);
  for (const auto& b : keep->states[state].behaviours) b->onStateEnter(*this);
}

void AnimationStateMachine::samplePlay(Play& play, std::vector<NodePose>& pose) {
  // Starting from the rest pose gives nodes this clip does not drive their rest values, not what
  // an earlier clip left there.
  pose = rest_;
  const BoundClip& clip = clipOf(play.state);
  if (!clip.clip) return;
  samplePose(clip, clipTimeAt(play.time, clip.length(), def_->states[play.state].loop),
             play.cursors, pose);
}

void AnimationStateMachine::writePose() {
  samplePlay(current_, poseB_);
  if (fade_.active) {
    if (!fade_.frozenSource) samplePlay(source_, poseA_);
    blendPoses(poseA_, poseB_, clamp01(fade_.elapsed / fade_.duration), out_);
  } else {
    std::swap(out_, poseB_);  // poseB_ is sampled afresh from the rest pose each time
  }
  posed_ = true;
  const std::vector<NodeSlot>& slots = slots_.slots();
  for (size_t i = 0; i < slots.size() && i < out_.size(); ++i) {
    Object* o = slots[i].object.get();
    if (!o) continue;
    o->transform().setLocalPose(out_[i].translation, out_[i].rotation);
    // Scale is written only where some bound clip has scale keys, so a scale set elsewhere stays
    // on the other nodes.
    if (slots[i].animatesScale) o->transform().setLocalScale(out_[i].scale);
  }
}

}  // namespace rs
