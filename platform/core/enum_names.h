// Enums whose members data files and the driver know by name, each member written once:
//   RS_ENUM(DIRECTION, int32_t, Right = -1, Left = 1, Up = 2, Down = -2);
// declares `enum class DIRECTION : int32_t { Right = -1, ... }` and its list of names, which
// EnumNames<DIRECTION>::entries() returns. Use it at namespace scope, in the enum's own
// namespace. Light on purpose: the headers that declare such enums stay cheap to include.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace rs {

using EnumEntries = std::vector<std::pair<std::string, int>>;

#define RS_ENUM(E, Underlying, ...)                                                                \
  enum class E : Underlying { __VA_ARGS__ };                                                       \
  inline const ::rs::EnumEntries& rsEnumEntries(E) {                                               \
    static const ::rs::EnumEntries list{RS_DETAIL_FOR_EACH(RS_DETAIL_ENUM_ENTRY, E, __VA_ARGS__)}; \
    return list;                                                                                   \
  }

// Member names of an enum, for data files and the driver; RS_ENUM provides them.
template <class E>
struct EnumNames;

template <class E>
requires requires(E e) {
  rsEnumEntries(e);
}
struct EnumNames<E> {
  static const EnumEntries& entries() { return rsEnumEntries(E{}); }
};

namespace detail {
// "Right = -1" -> "Right".
inline std::string enumMemberName(const char* declared) {
  std::string name = declared;
  return name.substr(0, name.find_first_of(" =\t\n"));
}
// E::Right, or E::Right = -1 read as E::Right: the value the compiler gave the member.
template <class E>
struct EnumValue {
  int value;
  constexpr EnumValue(E e) : value(static_cast<int>(e)) {}  // NOLINT: the cast in RS_ENUM
  template <class U>
  constexpr EnumValue& operator=(U) {
    return *this;
  }
};
}  // namespace detail

#define RS_DETAIL_ENUM_ENTRY(E, member) \
  { ::rs::detail::enumMemberName(#member), ((::rs::detail::EnumValue<E>)E::member).value }

// RS_DETAIL_FOR_EACH(macro, E, a, b, c) -> macro(E, a), macro(E, b), macro(E, c)
#define RS_DETAIL_PARENS ()
#define RS_DETAIL_EXPAND(...) \
  RS_DETAIL_EXPAND3(RS_DETAIL_EXPAND3(RS_DETAIL_EXPAND3(RS_DETAIL_EXPAND3(__VA_ARGS__))))
#define RS_DETAIL_EXPAND3(...) \
  RS_DETAIL_EXPAND2(RS_DETAIL_EXPAND2(RS_DETAIL_EXPAND2(RS_DETAIL_EXPAND2(__VA_ARGS__))))
#define RS_DETAIL_EXPAND2(...) \
  RS_DETAIL_EXPAND1(RS_DETAIL_EXPAND1(RS_DETAIL_EXPAND1(RS_DETAIL_EXPAND1(__VA_ARGS__))))
#define RS_DETAIL_EXPAND1(...) __VA_ARGS__
#define RS_DETAIL_FOR_EACH(macro, E, ...) \
  __VA_OPT__(RS_DETAIL_EXPAND(RS_DETAIL_FOR_EACH_STEP(macro, E, __VA_ARGS__)))
#define RS_DETAIL_FOR_EACH_STEP(macro, E, first, ...) \
  macro(E, first) __VA_OPT__(, RS_DETAIL_FOR_EACH_AGAIN RS_DETAIL_PARENS(macro, E, __VA_ARGS__))
#define RS_DETAIL_FOR_EACH_AGAIN() RS_DETAIL_FOR_EACH_STEP

}  // namespace rs
