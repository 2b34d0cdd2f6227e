/*
 * Turns JSON into record fields, references, vectors, rotations and colours, and writes records
 * and references back as JSON, using registered type entries to find the fields. Input that does
 * not fit ends in a ConvertError, and recordFromJson puts the field's name in front of its path as
 * the error climbs out of nested values. References depend on their surroundings: a path is looked
 * up from the object in LoadContext, an id in the current world.
 */
#include "platform/core/convert.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace rs {
namespace detail {

const char* jsonKind(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

void conversionFailed(const std::string& expected, const Json& got) {
  std::string shown = got.dump();
  // Keeps the quoted value to 60 characters at most: a dump of 61 is cut to 57 plus three dots.
  if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
  throw ConvertError("expected " + expected + ", got " + jsonKind(got) + " " + shown);
}

Json recordToJson(const void* record, const std::string& typeName) {
  const TypeInfo* t = Registry::find(typeName);
  // An unregistered type is written as null, whereas recordFromJson throws for it.
  if (!t) return nullptr;
  Json j = Json::object();
  for (auto& f : t->fields) j[f.name] = f.get(record);
  return j;
}

void recordFromJson(const Json& j, void* record, const std::string& typeName) {
  const TypeInfo* t = Registry::find(typeName);
  if (!t) throw ConvertError("record type " + typeName + " is not registered");
  if (!j.is_object()) conversionFailed("an object " + typeName, j);
  // Only the fields named in the JSON are set, so a partial record keeps the rest. They are set
  // one by one: when a later field throws, the earlier ones have already changed.
  for (auto& [key, value] : j.items()) {
    const FieldInfo* f = t->findField(key);
    if (!f) throw ConvertError("unknown field \"" + key + "\" of " + typeName, "/" + key);
    try {
      f->set(record, value);
    } catch (ConvertError& e) {
      // Adds this field to the path gathered further in: a failure at "/2/damage" inside the field
      // "moves" is passed on as "/moves/2/damage".
      throw ConvertError(e.what(), "/" + key + e.path);
    }
  }
}

Json objectRefToJson(ObjectRef ref) {
  Object* o = ref.get();
  if (!o) return nullptr;
  // The name is only informative; resolveObject goes by the id when the value comes back.
  return {{"id", o->id()}, {"name", o->name()}};
}

static Object* resolveObject(const Json& j, const std::string& expected) {
  if (j.is_string()) {
    const Object* self = LoadContext::self();
    if (!self) throw ConvertError("an object path is only understood in data files");
    Object* target = self->transform().find(j.get<std::string>());
    if (!target)
      throw ConvertError("dangling reference: no object at path \"" + j.get<std::string>() +
                         "\" from " + self->name());
    return target;
  }
  uint64_t id = 0;
  if (j.is_number_unsigned() || j.is_number_integer()) {
    id = j.get<uint64_t>();
  } else if (j.is_object() && j.contains("id") && j["id"].is_number()) {
    id = j["id"].get<uint64_t>();
  } else {
    conversionFailed(expected, j);
  }
  Object* o = World::current() ? World::current()->objectById(id) : nullptr;
  if (!o) throw ConvertError("no object with id " + std::to_string(id));
  return o;
}

ObjectRef objectRefFromJson(const Json& j) {
  if (j.is_null()) return {};
  return ObjectRef(resolveObject(j, Convert<ObjectRef>::typeName()));
}

Json componentRefToJson(ComponentRef ref) {
  Component* c = ref.get();
  if (!c) return nullptr;
  return {{"id", c->object().id()}, {"name", c->object().name()}, {"component", c->typeName()}};
}

ComponentRef componentRefFromJson(const Json& j, const std::string& typeName,
                                  bool (*accepts)(const Component*)) {
  if (j.is_null()) return {};
  Object* o = resolveObject(j, typeName);
  // The first match in the object's component order wins, so a second component of the same type
  // cannot be reached by a reference written this way.
  for (auto& c : o->components())
    if (accepts(c.get())) return ComponentRef(c.get());
  throw ConvertError("dangling reference: " + o->name() + " has no component of the field's type");
}

}  // namespace detail

static float number(const Json& j, const std::string& expected) {
  if (!j.is_number()) detail::conversionFailed(expected, j);
  double d = j.get<double>();
  // Tested as a double, before the cast: 1e39 is finite here but beyond a float's range, about
  // 3.4e38.
  if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
    detail::conversionFailed(expected + " of finite numbers", j);
  return static_cast<float>(d);
}

void Convert<Vec2>::fromJson(const Json& j, Vec2& out) {
  if (!j.is_array() || j.size() != 2) detail::conversionFailed(typeName(), j);
  out = {number(j[0], typeName()), number(j[1], typeName())};
}

void Convert<Vec3>::fromJson(const Json& j, Vec3& out) {
  if (!j.is_array() || j.size() != 3) detail::conversionFailed(typeName(), j);
  out = {number(j[0], typeName()), number(j[1], typeName()), number(j[2], typeName())};
}

void Convert<Quat>::fromJson(const Json& j, Quat& out) {
  if (j.is_array() && j.size() == 3) {
    out = Quat::fromEuler(
        {number(j[0], typeName()), number(j[1], typeName()), number(j[2], typeName())});
  } else if (j.is_array() && j.size() == 4) {
    // Four numbers are brought to unit length, so values rounded in a data file still give a plain
    // rotation.
    out = Quat{number(j[0], typeName()), number(j[1], typeName()), number(j[2], typeName()),
               number(j[3], typeName())}
              .normalized();
  } else {
    detail::conversionFailed(typeName(), j);
  }
}

void Convert<Color>::fromJson(const Json& j, Color& out) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    unsigned r, g, b, a = 255;
    // The length is checked too, since sscanf would stop after the third pair of "#ff80001" and
    // drop the last digit. "#ff8000" gives 255, 128, 0 and keeps the preset alpha of 255, so the
    // colour is about (1, 0.502, 0, 1).
    bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
              (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
    if (!ok) detail::conversionFailed(typeName(), j);
    out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) detail::conversionFailed(typeName(), j);
  out = {number(j[0], typeName()), number(j[1], typeName()), number(j[2], typeName()),
         j.size() == 4 ? number(j[3], typeName()) : 1.0f};
}

}  // namespace rs
