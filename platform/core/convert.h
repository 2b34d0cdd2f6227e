// Conversion of field values to and from JSON, for data files, messages and the driver.
// Covered: bool, integers, floats, strings, Vec2, Vec3, Quat, Color, JSON itself, enums
// (by member name when the enum is declared with RS_ENUM, else by number), std::vector, handles
// and registered records. A module adds its own types by specialising Convert<T>.
#pragma once

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/enum_names.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace rs {

using Json = nlohmann::json;

// A value that does not fit its field. `path` is a JSON pointer below the field ("/2/damage").
struct ConvertError : std::runtime_error {
  std::string path;
  explicit ConvertError(const std::string& what, std::string at = "")
      : std::runtime_error(what), path(std::move(at)) {}
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::entries();
};

template <NamedEnum E>
bool isEnumMember(E value) {
  for (auto& [n, v] : EnumNames<E>::entries())
    if (v == static_cast<int>(value)) return true;
  return false;
}

template <class E>
std::string enumName(E value) {
  if constexpr (NamedEnum<E>) {
    for (auto& [n, v] : EnumNames<E>::entries())
      if (v == static_cast<int>(value)) return n;
  }
  return std::to_string(static_cast<int>(value));
}

namespace detail {
const char* jsonKind(const Json& j);
[[noreturn]] void conversionFailed(const std::string& expected, const Json& got);
Json recordToJson(const void* record, const std::string& typeName);
void recordFromJson(const Json& j, void* record, const std::string& typeName);
Json objectRefToJson(ObjectRef ref);
ObjectRef objectRefFromJson(const Json& j);
Json componentRefToJson(ComponentRef ref);
// Resolves to a component that `accepts`; throws when the object has none.
ComponentRef componentRefFromJson(const Json& j, const std::string& typeName,
                                  bool (*accepts)(const Component*));
template <class T>
struct RecordName {
  static inline std::string name;  // set when the record type is registered
};
}  // namespace detail

// The primary template covers enums and registered records.
template <class T>
struct Convert {
  static Json toJson(const T& v) {
    if constexpr (std::is_enum_v<T>) {
      if constexpr (NamedEnum<T>)
        if (isEnumMember(v)) return enumName(v);
      return static_cast<int>(v);
    } else {
      return detail::recordToJson(&v, detail::RecordName<T>::name);
    }
  }
  static void fromJson(const Json& j, T& out) {
    if constexpr (std::is_enum_v<T>) {
      // Only a member's number, or 0, the value a field holds before it is first set (a facing
      // not yet chosen): any other would index past the tables kept per member.
      if (j.is_number_integer()) {
        if constexpr (NamedEnum<T>) {
          if (j == 0) {
            out = T{};
            return;
          }
          for (auto& [n, v] : EnumNames<T>::entries())
            if (j == v) {
              out = static_cast<T>(v);
              return;
            }
        } else {
          using Underlying = std::underlying_type_t<T>;
          Underlying raw{};
          Convert<Underlying>::fromJson(j, raw);
          out = static_cast<T>(raw);
          return;
        }
      }
      if constexpr (NamedEnum<T>) {
        if (j.is_string()) {
          for (auto& [n, v] : EnumNames<T>::entries())
            if (n == j.get<std::string>()) {
              out = static_cast<T>(v);
              return;
            }
        }
      }
      detail::conversionFailed(typeName(), j);
    } else {
      detail::recordFromJson(j, &out, detail::RecordName<T>::name);
    }
  }
  static std::string typeName() {
    if constexpr (std::is_enum_v<T>) {
      if constexpr (NamedEnum<T>) {
        std::string s = "one of";
        for (auto& [n, v] : EnumNames<T>::entries()) s += " " + n;
        return s + " (or its number)";
      }
      return "an integer";
    } else {
      return "an object " + detail::RecordName<T>::name;
    }
  }
};

template <>
struct Convert<bool> {
  static Json toJson(bool v) { return v; }
  static void fromJson(const Json& j, bool& out) {
    if (!j.is_boolean()) detail::conversionFailed(typeName(), j);
    out = j.get<bool>();
  }
  static std::string typeName() { return "true or false"; }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct Convert<T> {
  static Json toJson(T v) { return v; }
  // A value outside T's range is refused rather than wrapped.
  static void fromJson(const Json& j, T& out) {
    using Limits = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
      if (j.get<uint64_t>() <= static_cast<uint64_t>(Limits::max())) {
        out = static_cast<T>(j.get<uint64_t>());
        return;
      }
    } else if (j.is_number_integer()) {
      int64_t v = j.get<int64_t>();
      bool fits =
          std::is_signed_v<T>
              ? v >= static_cast<int64_t>(Limits::min()) && v <= static_cast<int64_t>(Limits::max())
              : v >= 0 && static_cast<uint64_t>(v) <= static_cast<uint64_t>(Limits::max());
      if (fits) {
        out = static_cast<T>(v);
        return;
      }
    } else if (j.is_number_float()) {
      // Whole and inside the range; the bounds are powers of two, exact as doubles.
      double d = j.get<double>();
      double low = std::is_signed_v<T> ? -std::ldexp(1.0, Limits::digits) : 0.0;
      double high = std::ldexp(1.0, Limits::digits);
      if (d >= low && d < high && d == std::trunc(d)) {
        out = static_cast<T>(d);
        return;
      }
    }
    if (!j.is_number()) detail::conversionFailed(typeName(), j);
    detail::conversionFailed(
        "an integer in " + std::to_string(Limits::min()) + ".." + std::to_string(Limits::max()), j);
  }
  static std::string typeName() { return "an integer"; }
};

template <class T>
requires std::is_floating_point_v<T>
struct Convert<T> {
  static Json toJson(T v) { return v; }
  // Non-finite values, and those too large for T (1e39 as a float), are refused.
  static void fromJson(const Json& j, T& out) {
    if (!j.is_number()) detail::conversionFailed(typeName(), j);
    double d = j.get<double>();
    if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<T>::max()))
      detail::conversionFailed("a finite number", j);
    out = static_cast<T>(d);
  }
  static std::string typeName() { return "a number"; }
};

template <>
struct Convert<std::string> {
  static Json toJson(const std::string& v) { return v; }
  static void fromJson(const Json& j, std::string& out) {
    if (!j.is_string()) detail::conversionFailed(typeName(), j);
    out = j.get<std::string>();
  }
  static std::string typeName() { return "a string"; }
};

template <>
struct Convert<Json> {
  static Json toJson(const Json& v) { return v; }
  static void fromJson(const Json& j, Json& out) { out = j; }
  static std::string typeName() { return "any JSON value"; }
};

template <>
struct Convert<Vec2> {
  static Json toJson(Vec2 v) { return {v.x, v.y}; }
  static void fromJson(const Json& j, Vec2& out);
  static std::string typeName() { return "[x, y]"; }
};

template <>
struct Convert<Vec3> {
  static Json toJson(Vec3 v) { return {v.x, v.y, v.z}; }
  static void fromJson(const Json& j, Vec3& out);
  static std::string typeName() { return "[x, y, z]"; }
};

template <>
struct Convert<Quat> {
  static Json toJson(Quat q) { return {q.x, q.y, q.z, q.w}; }
  // [x, y, z, w] as a quaternion, or [x, y, z] as Euler angles in degrees.
  static void fromJson(const Json& j, Quat& out);
  static std::string typeName() { return "[x, y, z, w] or Euler degrees [x, y, z]"; }
};

template <>
struct Convert<Color> {
  static Json toJson(Color c) { return {c.r, c.g, c.b, c.a}; }
  // [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
  static void fromJson(const Json& j, Color& out);
  static std::string typeName() { return "a colour [r, g, b, a] or \"#rrggbb\""; }
};

template <class T>
struct Convert<std::vector<T>> {
  static Json toJson(const std::vector<T>& v) {
    Json out = Json::array();
    for (const T& e : v) out.push_back(Convert<T>::toJson(e));
    return out;
  }
  static void fromJson(const Json& j, std::vector<T>& out) {
    if (!j.is_array()) detail::conversionFailed(typeName(), j);
    std::vector<T> result(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      // Start from the current element so partial records keep what they do not name.
      if (i < out.size()) result[i] = out[i];
      try {
        Convert<T>::fromJson(j[i], result[i]);
      } catch (ConvertError& e) {
        throw ConvertError(e.what(), "/" + std::to_string(i) + e.path);
      }
    }
    out = std::move(result);
  }
  static std::string typeName() { return "an array of " + Convert<T>::typeName(); }
};

template <>
struct Convert<ObjectRef> {
  static Json toJson(ObjectRef r) { return detail::objectRefToJson(r); }
  static void fromJson(const Json& j, ObjectRef& out) { out = detail::objectRefFromJson(j); }
  static std::string typeName() { return "an object path, {\"id\": N} or null"; }
};

template <class T>
struct Convert<Ref<T>> {
  static Json toJson(const Ref<T>& r) { return detail::componentRefToJson(r.raw); }
  static void fromJson(const Json& j, Ref<T>& out) {
    out.raw = detail::componentRefFromJson(
        j, typeName(), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
  }
  static std::string typeName() { return "a path to an object with a component, or null"; }
};

template <class T>
Json toJson(const T& v) {
  return Convert<T>::toJson(v);
}
template <class T>
T fromJson(const Json& j) {
  T v{};
  Convert<T>::fromJson(j, v);
  return v;
}

}  // namespace rs
