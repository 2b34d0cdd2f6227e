/*
 * Turns controller and clip info JSON into index-based tables. parseController checks the text,
 * then lets a ControllerReader fill the controller in an order that matters: clip info and
 * parameters, the names of the states, their bodies, and last the transitions from any state and
 * the default state. Names become indices as they are read, so whatever a name points at must be
 * in its table by then. The first failure stops the reading, and its message travels back through
 * the reader's error text. parseClipInfo borrows the same reader for its event lists.
 */
#include "platform/animation/controller.h"

#include <algorithm>

#include "platform/animation/state_behaviour.h"
#include "platform/core/guarded_decode.h"
#include "platform/core/json_text.h"
#include "platform/core/outside_limits.h"

namespace rs {

using Json = nlohmann::json;

const char* parameterKindName(ParameterKind kind) {
  switch (kind) {
    case ParameterKind::Trigger:
      return "trigger";
    case ParameterKind::Bool:
      return "bool";
    case ParameterKind::Int:
      return "int";
    case ParameterKind::Float:
      return "float";
  }
  // The cases above all return, so this answers only for a value outside them.
  return "?";
}

// Gives -1 for an unknown name; readCondition relies on the negative value to report it.
int AnimationController::parameterIndex(const std::string& name) const {
  auto it = parameterByName_.find(name);
  return it == parameterByName_.end() ? -1 : it->second;
}

// Gives -1 for an unknown name, like parameterIndex. During parsing the answer is complete only
// once every state header has been read.
int AnimationController::stateIndex(const std::string& name) const {
  auto it = stateByName_.find(name);
  return it == stateByName_.end() ? -1 : it->second;
}

// Reads one controller file; every failure names the file and the JSON path.
class ControllerReader {
 public:
  // The file name is copied, but the clip info source and the controller are held by reference and
  // must outlive the reader.
  ControllerReader(const std::string& file, const ClipInfoSource& clipInfo,
                   AnimationController& out)
      : file_(file), clipInfoSource_(clipInfo), out_(out) {}

  // Fills the controller in dependency order and returns false at the first failure, leaving what
  // was read so far in place; parseController throws that away.
  bool read(const Json& root) {
    if (!root.is_object()) return fail("", "the file must hold one JSON object");
    if (!onlyKeys(root, "",
                  {"clips", "clipInfo", "parameters", "defaultState", "states", "anyState"}))
      return false;
    if (root.contains("clips")) {
      const Json& clips = root["clips"];
      if (!clips.is_array()) return fail("/clips", "expected an array of model file names");
      for (size_t i = 0; i < clips.size(); ++i) {
        if (!clips[i].is_string())
          return fail("/clips/" + std::to_string(i), "expected a file name");
        out_.clipFiles.push_back(clips[i].get<std::string>());
      }
    }
    // Read ahead of the states because readStateBody takes loop flags and events from this table.
    if (root.contains("clipInfo")) {
      if (!root["clipInfo"].is_string()) return fail("/clipInfo", "expected a file name");
      std::string name = root["clipInfo"].get<std::string>(), why;
      // Without a source the result is null, so a file that asks for clip info fails instead of
      // losing its loops and events unnoticed. The table is borrowed, so it has to stay alive
      // until read returns.
      clipInfo_ = clipInfoSource_ ? clipInfoSource_(name, &why) : nullptr;
      if (!clipInfo_) return fail("/clipInfo", why.empty() ? "cannot read " + name : why);
    }
    if (!readParameters(root)) return false;
    if (!root.contains("states") || !root["states"].is_array() || root["states"].empty())
      return fail("/states", "expected a non-empty array of states");
    const Json& states = root["states"];
    for (size_t i = 0; i < states.size(); ++i)
      if (!readStateHeader(states[i], "/states/" + std::to_string(i))) return false;
    // The second pass can resolve any transition target, since every state name now has its index.
    // The position i in the JSON array is also the state's index in the controller.
    for (size_t i = 0; i < states.size(); ++i)
      if (!readStateBody(states[i], static_cast<int>(i), "/states/" + std::to_string(i)))
        return false;
    if (root.contains("anyState")) {
      const Json& any = root["anyState"];
      if (!any.is_array()) return fail("/anyState", "expected an array of transitions");
      for (size_t i = 0; i < any.size(); ++i) {
        // The -1 stands in for a source state, as these transitions belong to none.
        if (!readTransition(any[i], -1, "/anyState/" + std::to_string(i))) return false;
        // readTransition appends exactly one entry when it succeeds, so the new transition is the
        // last one: with 5 in the list, its index is 4.
        out_.anyStateTransitions.push_back(static_cast<int>(out_.transitions.size()) - 1);
      }
    }
    if (root.contains("defaultState")) {
      if (!root["defaultState"].is_string()) return fail("/defaultState", "expected a state name");
      out_.defaultState = out_.stateIndex(root["defaultState"].get<std::string>());
      if (out_.defaultState < 0)
        return fail("/defaultState",
                    "no state is named \"" + root["defaultState"].get<std::string>() + "\"");
    }
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  // Returns false so that a caller can record the error and leave in one statement. A path of
  // /states/2/clip in hero.json reads "hero.json: /states/2/clip: expected a clip name"; an empty
  // path drops the middle part.
  bool fail(const std::string& path, const std::string& what) {
    error_ = file_ + (path.empty() ? "" : ": " + path) + ": " + what;
    return false;
  }

  // Refuses a misspelt key instead of ignoring it, which would leave a default in force without a
  // word. A new key in the format has to be added to the list at the matching call.
  bool onlyKeys(const Json& j, const std::string& path, std::initializer_list<const char*> keys) {
    for (auto& [key, _] : j.items())
      if (std::none_of(keys.begin(), keys.end(),
                       [&name = key](const char* k) { return name == k; })) {
        std::string list;
        for (const char* k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
        return fail(path + "/" + key, "unknown key (expected one of " + list + ")");
      }
    return true;
  }

  bool number(const Json& j, const std::string& path, float& out, float min = -1e30f,
              float max = 1e30f) {
    if (!j.is_number()) return fail(path, "expected a number");
    const double value = j.get<double>();
    // Both limits are tested on the double, before the narrowing, so 1e40 is refused here and
    // never reaches the float. Writing the tests as negations makes a NaN fail them too.
    if (!(value >= min)) return fail(path, "must be at least " + std::to_string(min));
    if (!(value <= max)) return fail(path, "must be at most " + std::to_string(max));
    out = static_cast<float>(value);
    return true;
  }

  bool integer(const Json& j, const std::string& path, int& out) {
    // Unsigned values are tested as uint64_t first, because reading 18446744073709551615 as
    // int64_t would give -1 and pass the range check. A number written as 3.0 is not an integer
    // here and is refused.
    if (!j.is_number_integer() || (j.is_number_unsigned() && j.get<uint64_t>() > INT32_MAX) ||
        (!j.is_number_unsigned() && (j.get<int64_t>() < INT32_MIN || j.get<int64_t>() > INT32_MAX)))
      return fail(path, "expected an integer in " + std::to_string(INT32_MIN) + ".." +
                            std::to_string(INT32_MAX));
    out = static_cast<int>(j.get<int64_t>());
    return true;
  }

  bool readParameters(const Json& root) {
    if (!root.contains("parameters")) return true;
    const Json& list = root["parameters"];
    if (!list.is_array()) return fail("/parameters", "expected an array of parameters");
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string path = "/parameters/" + std::to_string(i);
      const Json& p = list[i];
      if (!p.is_object()) return fail(path, "expected {\"name\", \"type\"[, \"default\"]}");
      if (!onlyKeys(p, path, {"name", "type", "default"})) return false;
      if (!p.contains("name") || !p["name"].is_string() || p["name"].get<std::string>().empty())
        return fail(path + "/name", "expected a non-empty name");
      ParameterDef def;
      def.name = p["name"].get<std::string>();
      // Checked before value() below, which supplies the fallback for a missing key but throws
      // when the key holds another type.
      if (p.contains("type") && !p["type"].is_string())
        return fail(path + "/type", "expected \"trigger\", \"bool\", \"int\" or \"float\"");
      // A missing type becomes an empty string, matches no kind and ends in the same error as an
      // unknown one.
      const std::string type = p.value("type", "");
      if (type == "trigger")
        def.kind = ParameterKind::Trigger;
      else if (type == "bool")
        def.kind = ParameterKind::Bool;
      else if (type == "int")
        def.kind = ParameterKind::Int;
      else if (type == "float")
        def.kind = ParameterKind::Float;
      else
        return fail(path + "/type", "expected \"trigger\", \"bool\", \"int\" or \"float\"");
      if (p.contains("default")) {
        const Json& d = p["default"];
        const std::string at = path + "/default";
        // The kind is already settled here, so the default is checked against it: 1 is refused for
        // a bool, and 0.5 for an int.
        switch (def.kind) {
          case ParameterKind::Trigger:
            return fail(at, "a trigger has no default");
          case ParameterKind::Bool:
            if (!d.is_boolean()) return fail(at, "expected true or false");
            def.defaultBool = d.get<bool>();
            break;
          case ParameterKind::Int:
            if (!integer(d, at, def.defaultInt)) return false;
            break;
          case ParameterKind::Float:
            if (!number(d, at, def.defaultFloat)) return false;
            break;
        }
      }
      if (out_.parameterByName_.count(def.name))
        return fail(path + "/name", "parameter \"" + def.name + "\" is declared twice");
      // The size before the push is the index the parameter is about to get, so this line has to
      // stay ahead of the push_back.
      out_.parameterByName_[def.name] = static_cast<int>(out_.parameters.size());
      out_.parameters.push_back(std::move(def));
    }
    return true;
  }

  // Names first, so transitions can point at states declared after them.
  bool readStateHeader(const Json& s, const std::string& path) {
    if (!s.is_object()) return fail(path, "expected a state object");
    if (!onlyKeys(s, path,
                  {"name", "clip", "speed", "loop", "events", "behaviours", "transitions"}))
      return false;
    if (!s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty())
      return fail(path + "/name", "expected a non-empty state name");
    StateDef state;
    state.name = s["name"].get<std::string>();
    if (out_.stateByName_.count(state.name))
      return fail(path + "/name", "state \"" + state.name + "\" is declared twice");
    // Recorded before the push, so the index matches the place the state takes. Each header adds
    // one state or fails, which keeps these indices in step with the JSON array.
    out_.stateByName_[state.name] = static_cast<int>(out_.states.size());
    out_.states.push_back(std::move(state));
    return true;
  }

  // Fills in the state that readStateHeader made. What the state says itself wins over the clip
  // info, and the clip info wins over the defaults of StateDef.
  bool readStateBody(const Json& s, int index, const std::string& path) {
    // The reference stays valid throughout because states are added only in the header pass;
    // transitions go into a separate list.
    StateDef& state = out_.states[index];
    // A null clip counts the same as a missing one, and the state keeps an empty clip name.
    if (s.contains("clip") && !s["clip"].is_null()) {
      if (!s["clip"].is_string()) return fail(path + "/clip", "expected a clip name");
      state.clip = s["clip"].get<std::string>();
    }
    const ClipInfo* info = nullptr;
    // A clip that the table does not list is no error; the state simply gets nothing from it.
    if (clipInfo_ && !state.clip.empty())
      if (auto it = clipInfo_->find(state.clip); it != clipInfo_->end()) info = &it->second;
    // A speed of 0 is accepted, a negative one is not.
    if (s.contains("speed") &&
        !number(s["speed"], path + "/speed", state.speed, 0, float(limits::kMaxTimeScale)))
      return false;
    if (s.contains("loop")) {
      if (!s["loop"].is_boolean()) return fail(path + "/loop", "expected true or false");
      state.loop = s["loop"].get<bool>();
    } else if (info) {
      state.loop = info->loop;
    }
    // The state's list replaces the clip's events as a whole and is not merged with them, so an
    // empty array silences a clip that has events.
    if (s.contains("events")) {
      if (!readEvents(s["events"], path + "/events", state.events)) return false;
    } else if (info) {
      state.events = info->events;
    }
    if (s.contains("behaviours")) {
      const Json& list = s["behaviours"];
      if (!list.is_array()) return fail(path + "/behaviours", "expected an array of behaviours");
      for (size_t i = 0; i < list.size(); ++i) {
        std::string why;
        auto b = makeStateBehaviour(list[i], &why);
        if (!b) return fail(path + "/behaviours/" + std::to_string(i), why);
        state.behaviours.push_back(std::move(b));
      }
    }
    if (s.contains("transitions")) {
      const Json& list = s["transitions"];
      if (!list.is_array()) return fail(path + "/transitions", "expected an array of transitions");
      for (size_t i = 0; i < list.size(); ++i) {
        if (!readTransition(list[i], index, path + "/transitions/" + std::to_string(i)))
          return false;
        out_.states[index].transitions.push_back(static_cast<int>(out_.transitions.size()) - 1);
      }
    }
    return true;
  }

 public:
  // Public because parseClipInfo reads its event lists with it. Events are appended to `out`,
  // which is then sorted as a whole.
  bool readEvents(const Json& list, const std::string& path, std::vector<AnimationEvent>& out) {
    if (!list.is_array()) return fail(path, "expected an array of events");
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = path + "/" + std::to_string(i);
      const Json& e = list[i];
      if (!e.is_object()) return fail(at, "expected {\"time\", \"function\"[, \"argument\"]}");
      if (!onlyKeys(e, at, {"time", "function", "argument"})) return false;
      AnimationEvent ev;
      if (!e.contains("time")) return fail(at + "/time", "expected a time in seconds");
      if (!number(e["time"], at + "/time", ev.time, 0)) return false;
      if (!e.contains("function") || !e["function"].is_string() ||
          e["function"].get<std::string>().empty())
        return fail(at + "/function", "expected the name of an operation");
      ev.function = e["function"].get<std::string>();
      if (e.contains("argument")) ev.argument = e["argument"];
      out.push_back(std::move(ev));
    }
    // Playback walks the events in stored order, so they must be ascending in time. The stable
    // sort keeps events with equal times in file order.
    std::stable_sort(out.begin(), out.end(), [](const AnimationEvent& a, const AnimationEvent& b) {
      return a.time < b.time;
    });
    return true;
  }

 private:
  // Adds one transition to the controller's shared list, and only after every check has passed;
  // the callers work out its index from the size of that list.
  bool readTransition(const Json& t, int from, const std::string& path) {
    if (!t.is_object()) return fail(path, "expected a transition object");
    if (!onlyKeys(t, path, {"to", "conditions", "exitTime", "duration", "canReenter"}))
      return false;
    TransitionDef def;
    def.from = from;
    if (!t.contains("to") || !t["to"].is_string())
      return fail(path + "/to", "expected a state name");
    // Needs all the state headers to be read already; a state may name itself or one declared
    // further down.
    def.to = out_.stateIndex(t["to"].get<std::string>());
    if (def.to < 0)
      return fail(path + "/to", "no state is named \"" + t["to"].get<std::string>() + "\"");
    if (t.contains("exitTime")) {
      float e;
      if (!number(t["exitTime"], path + "/exitTime", e, 0)) return false;
      def.exitTime = e;
    }
    if (t.contains("duration") && !number(t["duration"], path + "/duration", def.duration, 0))
      return false;
    if (t.contains("canReenter")) {
      if (!t["canReenter"].is_boolean())
        return fail(path + "/canReenter", "expected true or false");
      def.canReenter = t["canReenter"].get<bool>();
    }
    if (t.contains("conditions")) {
      const Json& list = t["conditions"];
      if (!list.is_array()) return fail(path + "/conditions", "expected an array of conditions");
      for (size_t i = 0; i < list.size(); ++i) {
        Condition c;
        if (!readCondition(list[i], path + "/conditions/" + std::to_string(i), c)) return false;
        def.conditions.push_back(c);
      }
    }
    if (def.conditions.empty() && !def.exitTime)
      return fail(path,
                  "a transition needs conditions or an exit time, or it would fire every frame");
    out_.transitions.push_back(std::move(def));
    return true;
  }

  bool readCondition(const Json& c, const std::string& path, Condition& out) {
    if (!c.is_object() || !c.contains("parameter") || !c["parameter"].is_string())
      return fail(path, "expected {\"parameter\": name, ...}");
    if (!onlyKeys(c, path, {"parameter", "equals", "notEquals", "greater", "less"})) return false;
    const std::string name = c["parameter"].get<std::string>();
    out.parameter = out_.parameterIndex(name);
    if (out.parameter < 0)
      return fail(path + "/parameter", "no parameter is named \"" + name + "\"");
    const ParameterKind kind = out_.parameters[out.parameter].kind;
    // The parameter key itself is taken off the count. {"parameter": "speed", "greater": 2} has
    // size 2 and so one test, while a trigger must come out at 0.
    const size_t tests = c.size() - 1;
    if (kind == ParameterKind::Trigger) {
      if (tests != 0)
        return fail(path, "trigger \"" + name + "\" takes no comparison: it is set or not");
      out.test = ConditionTest::TriggerSet;
      return true;
    }
    if (tests != 1) return fail(path, "expected exactly one of equals, notEquals, greater, less");
    std::string op;
    // Exactly one other key is left at this point, so the loop finds the comparison whatever the
    // order of the keys. It also guarantees that the lookup of `op` below finds an entry.
    for (auto& [key, _] : c.items())
      if (key != "parameter") op = key;
    const Json& v = c[op];
    const std::string at = path + "/" + op;
    if (kind == ParameterKind::Bool) {
      if (op != "equals") return fail(at, "a bool is compared with \"equals\"");
      if (!v.is_boolean()) return fail(at, "expected true or false");
      out.test = ConditionTest::BoolEquals;
      out.flag = v.get<bool>();
      return true;
    }
    if (kind == ParameterKind::Int) {
      if (!integer(v, at, out.integer)) return false;
      // onlyKeys has limited the comparison to four names, so the last branch can only be "less".
      out.test = op == "equals"      ? ConditionTest::IntEquals
                 : op == "notEquals" ? ConditionTest::IntNotEquals
                 : op == "greater"   ? ConditionTest::IntGreater
                                     : ConditionTest::IntLess;
      return true;
    }
    // Equality tests are refused for floats, so a float condition is a threshold on one side.
    if (op != "greater" && op != "less")
      return fail(at, "a float is compared with \"greater\" or \"less\"");
    if (!number(v, at, out.number)) return false;
    out.test = op == "greater" ? ConditionTest::FloatGreater : ConditionTest::FloatLess;
    return true;
  }

  std::string file_;
  const ClipInfoSource& clipInfoSource_;
  AnimationController& out_;
  // Borrowed from the clip info source; null when the file names no clip info.
  const ClipInfoTable* clipInfo_ = nullptr;
  std::string error_;
};

bool parseController(const std::string& text, const std::string& file,
                     const ClipInfoSource& clipInfo, AnimationController& out, std::string* error) {
  // Reset first, so nothing from an earlier parse into the same object survives.
  out = AnimationController{};
  out.file = file;
  JsonText root = readJsonText(text, file, JsonComments::Refused);
  if (!root) {
    if (error) *error = root.error;
    return false;
  }
  ControllerReader reader(file, clipInfo, out);
  // The reader checks each value's type; a read it missed still ends here, naming the file.
  std::string failure = decodeGuarded(file, text.size(), limits::kMaxDecodedBytes, [&] {
    // An empty string means success to the code below, which works because fail() puts at least a
    // separator and the reason into each message.
    return reader.read(root.value) ? std::string() : reader.error();
  });
  if (!failure.empty()) {
    if (error) *error = failure;
    // Drops the half-filled controller, whose states may still lack transitions or behaviours.
    out = AnimationController{};
    return false;
  }
  return true;
}

// Builds the table that readStateBody consults, keyed by clip name. On failure the table is
// emptied, so a caller never sees part of a file.
bool parseClipInfo(const std::string& text, const std::string& file, ClipInfoTable& out,
                   std::string* error) {
  out.clear();
  JsonText read = readJsonText(text, file, JsonComments::Refused);
  auto fail = [&](const std::string& what) {
    if (error) *error = file + ": " + what;
    out.clear();
    return false;
  };
  if (!read) {
    if (error) *error = read.error;
    out.clear();
    return false;
  }
  const Json& root = read.value;
  if (!root.is_object() || !root.contains("clips") || !root["clips"].is_array())
    return fail("expected {\"clips\": [...]}");
  // The reader's constructor wants a controller and a source, but readEvents uses neither, so an
  // empty one of each will do.
  AnimationController scratch;
  static const ClipInfoSource none;
  ControllerReader events(file, none, scratch);
  const Json& clips = root["clips"];
  for (size_t i = 0; i < clips.size(); ++i) {
    const Json& c = clips[i];
    const std::string path = "/clips/" + std::to_string(i);
    if (!c.is_object() || !c.contains("name") || !c["name"].is_string())
      return fail(path + ": expected a clip with a \"name\"");
    ClipInfo info;
    if (c.contains("loop")) {
      if (!c["loop"].is_boolean()) return fail(path + "/loop: expected true or false");
      info.loop = c["loop"].get<bool>();
    }
    // The reader's message already names the file and the path, so it is copied as it is; the fail
    // lambda would put the file name in front a second time.
    if (c.contains("events") && !events.readEvents(c["events"], path + "/events", info.events)) {
      if (error) *error = events.error();
      out.clear();
      return false;
    }
    // When two clips share a name, the later one replaces the earlier.
    out[c["name"].get<std::string>()] = std::move(info);
  }
  return true;
}

}  // namespace rs
