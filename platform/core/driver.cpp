/*
 * Drives the game from lines of JSON. `run` reads a line, `handleLine` parses it and turns a
 * std::exception thrown on the way into an error reply, and `dispatch` either handles quitting,
 * stepping and scene loading itself or looks the op up in one table shared by every Driver. The
 * built-in handlers in that table read and write fields, call operations and search objects
 * through the type registry. Helpers check what a request holds and throw DriverError with the
 * text the client will read. Constructing the first Driver fills in the built-in handlers; modules
 * add theirs through `addOp`.
 */
#include "platform/core/driver.h"

#include <istream>
#include <map>
#include <ostream>

#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/outside_limits.h"
#include "platform/core/records.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace rs {
namespace {

using json = nlohmann::json;

// Made on first use, so `addOp` works before any Driver exists, even from a static initializer
// elsewhere.
std::map<std::string, Driver::Handler>& ops() {
  static std::map<std::string, Driver::Handler> m;
  return m;
}

// The `contains` test has to come first: indexing a const json by a key it lacks is undefined. The
// result refers into `request` and must not outlive it. A member that is present but null passes.
const json& need(const json& request, const char* key) {
  if (!request.contains(key)) throw DriverError(std::string("missing \"") + key + "\"");
  return request[key];
}

std::string needString(const json& request, const char* key) {
  const json& v = need(request, key);
  if (!v.is_string()) throw DriverError(std::string("\"") + key + "\" must be a string");
  return v.get<std::string>();
}

// Summary of one object for the "find" reply. Its "active" is `activeInHierarchy`, while the field
// "active" read through `objectValue` is `activeSelf`.
json describe(World& world, Object* o) {
  Vec3 p = o->transform().position();
  return {{"id", o->id()},
          {"name", o->name()},
          {"tag", o->tag()},
          {"layer", world.layerName(o->layer())},
          {"active", o->activeInHierarchy()},
          {"position", {p.x, p.y, p.z}}};
}

// A whole number that is not negative; a negative one would wrap into a huge unsigned value.
uint64_t needCount(const json& value, const char* key, const char* what) {
  // is_number_integer holds for unsigned values too, and one such as 2^63 would look negative if
  // read as int64_t, so the sign is tested only on signed values. A number written as 3.0 is a
  // float and is refused.
  if (!value.is_number_integer() || (!value.is_number_unsigned() && value.get<int64_t>() < 0))
    throw DriverError(std::string("\"") + key + "\" must be " + what);
  return value.get<uint64_t>();
}

// Strings anywhere in a request that hold a NUL byte, which would cut a name short.
bool holdsNul(const json& value) {
  if (value.is_string()) return value.get_ref<const std::string&>().find('\0') != std::string::npos;
  if (value.is_object()) {
    for (auto& [key, member] : value.items())
      if (key.find('\0') != std::string::npos || holdsNul(member)) return true;
  } else if (value.is_array()) {
    for (const json& element : value)
      if (holdsNul(element)) return true;
  }
  return false;
}

// An id that resolves to nothing is an error here, so callers get a pointer they need not test.
Object* needObject(World& world, const json& request) {
  const json& id = need(request, "id");
  if (!id.is_number_integer() || (!id.is_number_unsigned() && id.get<int64_t>() < 0))
    throw DriverError("\"id\" must be an object id");
  Object* o = world.objectById(id.get<uint64_t>());
  if (!o) throw DriverError("no object with id " + std::to_string(id.get<uint64_t>()));
  return o;
}

const TypeInfo& needType(const json& request) {
  std::string name = needString(request, "component");
  const TypeInfo* t = Registry::find(name);
  if (!t) throw DriverError("unknown component type \"" + name + "\"");
  return *t;
}

Component* needComponent(Object* o, const TypeInfo& t) {
  Component* c = o->getComponent(t);
  if (!c) throw DriverError(o->name() + " has no " + t.name);
  return c;
}

// Without an "id", a name the type keeps per component (not a static one) reaches the one
// component of that type in the scene; with none or several, the error says which "id" to give.
Component* soleComponent(World& world, const TypeInfo& t, const std::string& member) {
  const std::vector<Component*> found = world.findComponents(t, true);
  // Refusing to pick among several keeps a request from changing an arbitrary one: with three
  // matches the client reads "3 objects have one" and has to choose.
  if (found.size() == 1) return found.front();
  const std::string where = found.empty() ? "no object in the scene has one"
                                          : std::to_string(found.size()) + " objects have one";
  throw DriverError(t.name + "." + member + " belongs to each " + t.name + " and " + where +
                    ": give the \"id\" of an object (\"find\" lists them)");
}

// The component a request addresses: the object's by "id", else the scene's only one when
// `member` is one the type keeps per component; nullptr for a static member.
Component* addressedComponent(World& world, const json& request, const TypeInfo& t,
                              const std::string& member, bool perComponent) {
  // An "id" decides first, whatever `perComponent` says, so the request fails if that object lacks
  // the component.
  if (request.contains("id")) return needComponent(needObject(world, request), t);
  // nullptr leaves the caller with its static member or, for a name the type does not know, with
  // its own "has no" error. Searching the scene first would ask for an "id" that could not help.
  if (!perComponent || !t.isComponent) return nullptr;
  return soleComponent(world, t, member);
}

// The field name is the path's first step; the rest walks into its value.
std::pair<std::string, std::string> splitPath(const std::string& path) {
  // "attacks[0].damage" is cut at position 7 into "attacks" and "[0].damage". The separator stays
  // with the rest because the bracket is what marks an index step. A path without one gives an
  // empty rest, which callers take as the entire value.
  size_t cut = path.find_first_of(".[");
  if (cut == std::string::npos) return {path, ""};
  return {path.substr(0, cut), path.substr(cut)};
}

// The object's own values, readable and writable as if they were a component's.
json objectValue(World& world, Object* o, const std::string& field) {
  const Transform& t = o->transform();
  if (field == "name") return o->name();
  if (field == "tag") return o->tag();
  if (field == "layer") return world.layerName(o->layer());
  if (field == "active") return o->activeSelf();
  if (field == "activeInHierarchy") return o->activeInHierarchy();
  if (field == "position") return Convert<Vec3>::toJson(t.position());
  if (field == "localPosition") return Convert<Vec3>::toJson(t.localPosition());
  if (field == "rotation") return Convert<Quat>::toJson(t.rotation());
  if (field == "eulerAngles") return Convert<Vec3>::toJson(t.eulerAngles());
  if (field == "localScale") return Convert<Vec3>::toJson(t.localScale());
  if (field == "parent") return detail::objectRefToJson(ObjectRef(t.parent()));
  throw DriverError("the object has no field \"" + field + "\"");
}

// "activeInHierarchy" and "parent" can be read but not written, so they end in the error at the
// bottom. A ConvertError is left to `setField`, which adds the path to it.
void setObjectValue(Object* o, const std::string& field, const json& v) {
  Transform& t = o->transform();
  if (field == "name") return o->setName(fromJson<std::string>(v));
  if (field == "tag") return o->setTag(fromJson<std::string>(v));
  if (field == "layer") {
    // A name is looked up and a number taken as it is; both then pass the same range check, so 32
    // is refused before setLayer sees it.
    int layer = v.is_string() ? o->world().layerIndex(v.get<std::string>()) : fromJson<int>(v);
    if (layer < 0 || layer > 31)
      throw DriverError("unknown layer " + v.dump() + " (a name from physics.json or 0..31)");
    return o->setLayer(layer);
  }
  if (field == "active") return o->setActive(fromJson<bool>(v));
  if (field == "position") return t.setPosition(fromJson<Vec3>(v));
  if (field == "localPosition") return t.setLocalPosition(fromJson<Vec3>(v));
  if (field == "rotation") return t.setRotation(fromJson<Quat>(v));
  if (field == "eulerAngles") return t.setEulerAngles(fromJson<Vec3>(v));
  if (field == "localScale") return t.setLocalScale(fromJson<Vec3>(v));
  throw DriverError("the object has no writable field \"" + field + "\"");
}

// Every component's enabled flag reads and writes as its field "enabled", unless the type
// registers a field of that name itself.
bool isEnabledFlag(const TypeInfo& type, const std::string& field) {
  return field == "enabled" && !type.findField(field);
}

// A field each component of the type has: a registered one or the enabled flag.
bool isComponentField(const TypeInfo& type, const std::string& field) {
  return type.findField(field) || isEnabledFlag(type, field);
}

// These two names select the object's own values, but the callers ask only when the request has an
// "id"; without one the name goes to the registry like any other.
bool addressesObject(const json& request) {
  return request.value("component", "") == "Object" ||
         request.value("component", "") == "Transform";
}

json getField(World& world, const json& request) {
  std::string path = needString(request, "field");
  auto [field, rest] = splitPath(path);
  json value;
  if (request.contains("id") && addressesObject(request)) {
    value = objectValue(world, needObject(world, request), field);
  } else {
    const TypeInfo& t = needType(request);
    // With an "id" the static lookup is skipped and the name is sought on that object's component.
    // Without one, a static field wins over a per-component field of the same name.
    const FieldInfo* staticField = request.contains("id") ? nullptr : t.findStaticField(field);
    Component* c =
        addressedComponent(world, request, t, field, !staticField && isComponentField(t, field));
    if (staticField) {
      value = staticField->get(nullptr);
    } else if (c && isEnabledFlag(t, field)) {
      value = c->enabled();
    } else {
      const FieldInfo* f = c ? t.findField(field) : nullptr;
      if (!f) throw DriverError(t.name + " has no field \"" + field + "\"");
      value = f->get(c);
    }
  }
  // The rest of the path is walked in the converted JSON, so "attacks[0].damage" converts all of
  // "attacks" and then returns that one member.
  return {{"value", rest.empty() ? value : jsonAtPath(value, rest)}};
}

// The setter receives a whole value even when the path goes deeper. For "attacks[0].damage" the
// current "attacks" is read, one member is replaced in that JSON and the result is written back,
// so the other members keep their values. A path that leads nowhere throws before anything is set.
json setField(World& world, const json& request) {
  std::string path = needString(request, "field");
  const json& v = need(request, "value");
  auto [field, rest] = splitPath(path);
  try {
    if (request.contains("id") && addressesObject(request)) {
      Object* o = needObject(world, request);
      setObjectValue(o, field,
                     rest.empty() ? v : jsonWithPath(objectValue(world, o, field), rest, v));
      return json::object();
    }
    const TypeInfo& t = needType(request);
    const FieldInfo* f = request.contains("id") ? nullptr : t.findStaticField(field);
    Component* c = addressedComponent(world, request, t, field, !f && isComponentField(t, field));
    if (c && isEnabledFlag(t, field)) {
      c->setEnabled(fromJson<bool>(rest.empty() ? v : jsonWithPath(c->enabled(), rest, v)));
      return json::object();
    }
    // `f` and `self` must agree: a static field goes with a null `self`, a component's field with
    // that component.
    if (c) f = t.findField(field);
    void* self = c;
    if (!f) throw DriverError(t.name + " has no field \"" + field + "\"");
    f->set(self, rest.empty() ? v : jsonWithPath(f->get(self), rest, v));
  } catch (ConvertError& e) {
    // `e.path` continues the requested path, so the message points inside the value. A DriverError
    // is not caught here and reaches the client unchanged.
    throw DriverError("cannot set " + path + e.path + ": " + e.what());
  }
  return json::object();
}

// Picks its target as `getField` does: the object's component when there is an "id", otherwise a
// static operation, otherwise the scene's sole component of the type.
json callOp(World& world, const json& request) {
  const TypeInfo& t = needType(request);
  std::string method = needString(request, "method");
  // Leaving out "args" means a call without arguments; an explicit null is not an array and is
  // refused.
  json args = request.value("args", json::array());
  if (!args.is_array()) throw DriverError("\"args\" must be an array");
  const OpInfo* op = request.contains("id") ? nullptr : t.findStaticOp(method);
  Component* c = addressedComponent(world, request, t, method, !op && t.findOp(method));
  void* self = c;
  if (c) op = t.findOp(method);
  if (!op) throw DriverError(t.name + " has no operation \"" + method + "\"");
  try {
    return {{"value", op->call(self, args)}};
  } catch (ConvertError& e) {
    throw DriverError("cannot call " + method + ": " + e.what());
  }
}

// The filters add up: an object must match each one given, and an empty string counts as not
// given. No match yields an empty array, not an error.
json findObjects(World& world, const json& request) {
  json list = json::array();
  std::string tag = request.value("tag", ""), name = request.value("name", "");
  const TypeInfo* type = nullptr;
  // Resolved before the loop, so a misspelt type is an error even in an empty scene.
  if (request.contains("component")) type = &needType(request);
  if (tag.empty() && name.empty() && !type)
    throw DriverError("find needs \"tag\", \"name\" or \"component\"");
  for (Object* o : world.objects()) {
    if (o->destroyPending()) continue;
    if (!tag.empty() && o->tag() != tag) continue;
    if (!name.empty() && o->name() != name) continue;
    if (type && !o->getComponent(*type)) continue;
    list.push_back(describe(world, o));
  }
  return {{"objects", list}};
}

// Without the flag, a second Driver would put the built-in handlers back over any that modules had
// since registered under the same names.
void addBuiltInOps() {
  static bool done = false;
  if (done) return;
  done = true;
  Driver::addOp("time", [](World& w, const json&) -> json {
    const Clock& c = w.clock();
    return {{"time", c.gameTime},     {"frameTime", c.frameTime},
            {"realtime", c.realTime}, {"timeScale", c.timeScale},
            {"frame", c.frameCount},  {"physicsStep", Clock::kPhysicsStep}};
  });
  Driver::addOp("find", findObjects);
  Driver::addOp("get", getField);
  Driver::addOp("set", setField);
  Driver::addOp("call", callOp);
  Driver::addOp("send", [](World& w, const json& r) -> json {
    Object* o = needObject(w, r);
    // Without an "argument", JSON null is sent.
    o->send(needString(r, "message"), r.value("argument", json()));
    return json::object();
  });
  Driver::addOp("records", [](World&, const json& r) -> json {
    uint64_t since = r.contains("since") ? needCount(r["since"], "since", "a record number") : 0;
    return {{"records", Records::since(since)}, {"next", Records::count()}};
  });
  Driver::addOp("prefs", [](World& w, const json&) -> json {
    // Starts as an object so that an empty store replies with {} and not null.
    json p = json::object();
    for (auto& [k, v] : w.prefs().all()) p[k] = v;
    return {{"prefs", p}};
  });
  Driver::addOp("seed", [](World& w, const json& r) -> json {
    w.random().setSeed(needCount(need(r, "value"), "value", "a whole number not below 0"));
    return json::object();
  });
}

}  // namespace

Driver::Driver(World& world, FrameRunner runFrame) : world_(world), runFrame_(std::move(runFrame)) {
  addBuiltInOps();
}

// A later handler replaces an earlier one of the same name. `dispatch` decides "quit", "step" and
// "load" before it looks in the table, so handlers under those names are not reached.
void Driver::addOp(const std::string& name, Handler handler) {
  ops()[name] = std::move(handler);
}

json Driver::dispatch(const json& request) {
  if (!request.is_object()) throw DriverError("a request must be a JSON object");
  std::string op = needString(request, "op");
  // Only the flag is set: this request still gets its reply, and `run` stops before reading
  // another line.
  if (op == "quit") {
    quit_ = true;
    return json::object();
  }
  if (op == "step") {
    uint64_t count = needCount(need(request, "frames"), "frames", "a whole number of frames");
    // Tested before the first frame, so a count that is too large runs none at all.
    if (count > uint64_t(limits::kMaxStepFrames))
      throw DriverError("\"frames\" is more than the " + std::to_string(limits::kMaxStepFrames) +
                        " frames one step may run");
    // A platform quit ends the loop early: if it is raised during the 10th of 100 frames, the
    // runner is called 10 times and the reply still reports success with the clock as it stands. A
    // count of 0 just reports the clock.
    for (uint64_t i = 0; i < count && !world_.platform().quitRequested(); ++i) runFrame_(world_);
    return {{"frame", world_.clock().frameCount}, {"time", world_.clock().gameTime}};
  }
  if (op == "load") {
    std::string scene = needString(request, "scene");
    std::string error;
    if (!world_.loadSceneNow(scene, &error)) throw DriverError(error);
    return {{"scene", world_.sceneName()}, {"index", world_.sceneIndex()}};
  }
  auto it = ops().find(op);
  if (it == ops().end()) throw DriverError("unknown op \"" + op + "\"");
  return it->second(world_, request);
}

std::string Driver::handleLine(const std::string& line) {
  json reply;
  try {
    if (line.find('\0') != std::string::npos)
      throw DriverError("the request holds a NUL byte; refused");
    JsonText request = readJsonText(line, "request", JsonComments::Refused);
    if (!request) throw DriverError("the request is not JSON (" + request.error + ")");
    if (holdsNul(request.value)) throw DriverError("a string in the request holds a NUL byte");
    reply = dispatch(request.value);
    // A handler may return a bare value; it is wrapped because an array or a number cannot take
    // the "ok" member.
    if (!reply.is_object()) reply = {{"value", reply}};
    reply["ok"] = true;
  } catch (const std::exception& e) {
    reply = {{"ok", false}, {"error", e.what()}};
  }
  // Indent -1 keeps the reply on one line, with line breaks in strings escaped. This runs outside
  // the try block, so `replace` matters: bad UTF-8 in a name or an error text would otherwise make
  // dump throw out of this method.
  return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

int Driver::run(std::istream& in, std::ostream& out) {
  std::string line;
  while (!quit_ && std::getline(in, line)) {
    // Blank lines, including the lone "\r" a CRLF ending leaves, get no reply.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    out << handleLine(line) << '\n';
    // A client that waits for each reply before sending more would hang if this one stayed in the
    // buffer.
    out.flush();
  }
  return 0;
}

}  // namespace rs
