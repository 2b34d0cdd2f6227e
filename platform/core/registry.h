// The table of component and record types: for each, its name, its fields (name, type,
// default) and its operations callable by name. Data loading, messages, timed calls and the
// automation driver all go through it. Each module registers its types once, from its own
// register function, before a world is made.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/convert.h"
#include "platform/core/plain_function.h"

namespace rs {

struct FieldInfo {
  std::string name;
  // What a value must look like, for error messages; asked when needed, so that it names
  // record types registered after this field.
  std::string (*type)() = nullptr;
  PlainFunction<Json(const void* self)> get;
  PlainFunction<void(void* self, const Json& value)> set;
};

struct OpInfo {
  std::string name;
  std::vector<std::string (*)()> parameterTypes;  // as FieldInfo::type
  // `args` is an array; missing arguments take their type's default value.
  PlainFunction<Json(void* self, const Json& args)> call;
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  // Where the base type's entry is kept (TypeOf<Base>::info), for a base registered later.
  const TypeInfo* const* baseEntry = nullptr;
  bool isComponent = false;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  std::vector<FieldInfo> staticFields;  // `self` is ignored
  std::vector<OpInfo> staticOps;
  PlainFunction<std::unique_ptr<Component>()> create;  // components only
  PlainFunction<bool(const Component*)> isInstance;    // components only
  PlainFunction<Json()> defaults;                      // every field's default value

  const FieldInfo* findField(const std::string& n) const;
  const OpInfo* findOp(const std::string& n) const;
  const FieldInfo* findStaticField(const std::string& n) const;
  const OpInfo* findStaticOp(const std::string& n) const;
  bool isA(const TypeInfo* other) const;
};

class Registry {
 public:
  static const TypeInfo* find(const std::string& name);
  static std::vector<const TypeInfo*> all();
  static TypeInfo& add(const std::string& name);  // a type's entry, made on first use
  // Points every derived type at its base's entry, whichever was registered first.
  static void linkBases();
};

namespace detail {

// The C++ name of a data member or static variable: "speed" for &Probe::speed. Read from the
// compiler's spelling of the template argument, "[with auto M = &rs::Probe::speed; ...]".
template <auto M>
constexpr std::string_view memberName() {
  std::string_view s = __PRETTY_FUNCTION__;
  s.remove_prefix(s.find("M = ") + 4);
  s = s.substr(0, s.find_first_of(";]"));
  while (!s.empty() && s.back() == ')') s.remove_suffix(1);
  size_t scope = s.rfind("::");
  return scope == std::string_view::npos ? s.substr(s.find_first_not_of("(& "))
                                         : s.substr(scope + 2);
}

template <class T>
struct Member;
template <class C, class M>
struct Member<M C::*> {
  using type = M;
};

template <class F>
struct Signature;
template <class C, class R, class... A>
struct Signature<R (C::*)(A...)> {
  using result = R;
  using args = std::tuple<std::decay_t<A>...>;
};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...) const> : Signature<R (C::*)(A...)> {};
template <class R, class... A>
struct Signature<R (*)(A...)> {
  using result = R;
  using args = std::tuple<std::decay_t<A>...>;
};

template <class Tuple, size_t... I>
Tuple argsFromJson(const Json& args, std::index_sequence<I...>) {
  Tuple t{};
  [[maybe_unused]] auto one = [&](auto& slot, size_t i) {
    if (args.is_array() && i < args.size()) {
      try {
        Convert<std::decay_t<decltype(slot)>>::fromJson(args[i], slot);
      } catch (ConvertError& e) {
        throw ConvertError("argument " + std::to_string(i) + ": " + e.what(), e.path);
      }
    }
  };
  (one(std::get<I>(t), I), ...);
  return t;
}

template <class Tuple, size_t... I>
std::vector<std::string (*)()> parameterTypes(std::index_sequence<I...>) {
  return {&Convert<std::tuple_element_t<I, Tuple>>::typeName...};
}

template <class R, class Fn>
Json callAndConvert(Fn&& fn) {
  if constexpr (std::is_void_v<R>) {
    fn();
    return nullptr;
  } else {
    return Convert<std::decay_t<R>>::toJson(fn());
  }
}

template <class T>
T* self(void* p) {
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(static_cast<Component*>(p));
  else
    return static_cast<T*>(p);
}

// The function objects a type's entry holds for its fields, operations and components: small
// and trivially copyable, as PlainFunction keeps them.
template <class T, class M>
struct MemberAccess {
  M T::*member;
  M& operator()(void* s) const { return self<T>(s)->*member; }
};

template <class V>
struct StaticAccess {
  V* variable;
  V& operator()(void*) const { return *variable; }
};

template <class Access>
struct FieldGetter {
  Access access;
  Json operator()(const void* s) const {
    using V = std::decay_t<decltype(access(nullptr))>;
    return Convert<V>::toJson(access(const_cast<void*>(s)));
  }
};

template <class Access>
struct FieldSetter {
  Access access;
  void operator()(void* s, const Json& j) const {
    using V = std::decay_t<decltype(access(nullptr))>;
    Convert<V>::fromJson(j, access(s));
  }
};

// An operation's call from data: the arguments converted from `args`, the result to JSON.
template <class T, class F>
struct OpCall {
  F fn;
  Json operator()(void* s, const Json& args) const {
    using Args = typename Signature<F>::args;
    using R = typename Signature<F>::result;
    Args a = argsFromJson<Args>(args, std::make_index_sequence<std::tuple_size_v<Args>>{});
    if constexpr (std::is_member_function_pointer_v<F>) {
      T* obj = self<T>(s);
      return callAndConvert<R>([&]() -> decltype(auto) {
        return std::apply([&](auto&&... x) -> decltype(auto) { return (obj->*fn)(x...); }, a);
      });
    } else {
      return callAndConvert<R>([&]() -> decltype(auto) { return std::apply(fn, a); });
    }
  }
};

template <class T>
struct CreateComponent {
  std::unique_ptr<Component> operator()() const {
    return std::unique_ptr<Component>(makeComponent<T>());
  }
};

template <class T>
struct IsInstance {
  bool operator()(const Component* c) const { return dynamic_cast<const T*>(c) != nullptr; }
};

}  // namespace detail

// Fluent registration of a component or record type T.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A field under its C++ name: field<&Fighter::speed>() is the field "speed".
  template <auto Member>
  TypeBuilder& field() {
    using M = typename detail::Member<decltype(Member)>::type;
    static constexpr std::string_view name = detail::memberName<Member>();
    static_assert(!name.empty());
    return field(std::string(name), static_cast<M T::*>(Member));
  }

  // A field whose name in data files differs from the member's.
  template <class M>
  TypeBuilder& field(const std::string& name, M T::*member) {
    info_.fields.push_back(makeField(name, detail::MemberAccess<T, M>{member}));
    return *this;
  }

  template <class F>
  TypeBuilder& op(const std::string& name, F fn) {
    using Args = typename detail::Signature<F>::args;
    OpInfo op;
    op.name = name;
    constexpr size_t n = std::tuple_size_v<Args>;
    op.parameterTypes = detail::parameterTypes<Args>(std::make_index_sequence<n>{});
    op.call = detail::OpCall<T, F>{fn};
    (std::is_member_function_pointer_v<F> ? info_.ops : info_.staticOps).push_back(std::move(op));
    return *this;
  }

  // A free function or static member function, called without an object.
  template <class F>
  TypeBuilder& staticOp(const std::string& name, F fn) {
    static_assert(!std::is_member_function_pointer_v<F>);
    return op(name, fn);
  }

  // A static field under its C++ name: staticField<&Settings::volume>() is "volume".
  template <auto Variable>
  TypeBuilder& staticField() {
    static constexpr std::string_view name = detail::memberName<Variable>();
    static_assert(!name.empty());
    return staticField(std::string(name), Variable);
  }

  template <class V>
  TypeBuilder& staticField(const std::string& name, V* variable) {
    info_.staticFields.push_back(makeField(name, detail::StaticAccess<V>{variable}));
    return *this;
  }

  // A field read and written through functions (a property).
  template <class V>
  TypeBuilder& property(const std::string& name, V (T::*getter)() const, void (T::*setter)(V)) {
    FieldInfo f;
    f.name = name;
    f.type = &Convert<std::decay_t<V>>::typeName;
    f.get = [getter](const void* s) {
      return Convert<std::decay_t<V>>::toJson((detail::self<T>(const_cast<void*>(s))->*getter)());
    };
    f.set = [setter, getter](void* s, const Json& j) {
      std::decay_t<V> v = (detail::self<T>(s)->*getter)();
      Convert<std::decay_t<V>>::fromJson(j, v);
      (detail::self<T>(s)->*setter)(v);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

 private:
  template <class Access>
  static FieldInfo makeField(const std::string& name, Access access) {
    using V = std::decay_t<decltype(access(nullptr))>;
    FieldInfo f;
    f.name = name;
    f.type = &Convert<V>::typeName;
    f.get = detail::FieldGetter<Access>{access};
    f.set = detail::FieldSetter<Access>{access};
    return f;
  }
  TypeInfo& info_;
};

// Registers component type T under `name`; Base is its registered base component, if any.
template <class T, class Base = Component>
TypeBuilder<T> registerComponent(const std::string& name) {
  static_assert(std::is_base_of_v<Component, T>);
  TypeInfo& info = Registry::add(name);
  info.fields.clear();
  info.ops.clear();
  info.staticFields.clear();
  info.staticOps.clear();
  info.isComponent = true;
  if constexpr (!std::is_same_v<Base, Component>) {
    info.baseEntry = &TypeOf<Base>::info;
    info.base = TypeOf<Base>::info;
  }
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    info.create = detail::CreateComponent<T>{};
    info.defaults = [&info] {
      T sample;
      Json j = Json::object();
      for (const TypeInfo* t = &info; t; t = t->base)
        for (auto& f : t->fields)
          if (!j.contains(f.name)) j[f.name] = f.get(static_cast<Component*>(&sample));
      return j;
    };
  }
  info.isInstance = detail::IsInstance<T>{};
  TypeOf<T>::info = &info;
  return TypeBuilder<T>(info);
}

// Registers a plain record type (a struct of fields) under `name`.
template <class T>
TypeBuilder<T> registerRecord(const std::string& name) {
  TypeInfo& info = Registry::add(name);
  info.fields.clear();
  info.defaults = [&info] {
    T sample{};
    Json j = Json::object();
    for (auto& f : info.fields) j[f.name] = f.get(&sample);
    return j;
  };
  detail::RecordName<T>::name = name;
  TypeOf<T>::info = &info;
  return TypeBuilder<T>(info);
}

// Registers a holder of static fields and operations only (process-wide registries).
template <class T>
TypeBuilder<T> registerStatics(const std::string& name) {
  TypeInfo& info = Registry::add(name);
  info.staticFields.clear();
  info.staticOps.clear();
  if (!TypeOf<T>::info) TypeOf<T>::info = &info;
  return TypeBuilder<T>(info);
}

}  // namespace rs
