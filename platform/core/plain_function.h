// A callable kept by value without heap or type information: for the registry's accessors,
// which are small, trivially copyable function objects (a member pointer, a variable's address,
// a pointer to a type's entry). A std::function would also keep each held type's name and a
// manager function for it, a few hundred bytes for each of the many hundred registered fields
// and operations, and call through one more indirection.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace rs {

template <class Signature>
class PlainFunction;

template <class R, class... Args>
class PlainFunction<R(Args...)> {
 public:
  // Room for two member function pointers: the largest thing a registered accessor captures.
  static constexpr std::size_t kCapacity = 32;

  PlainFunction() = default;

  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, PlainFunction>>>
  PlainFunction(F fn) {  // NOLINT(google-explicit-constructor): assigned like a std::function
    static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                  "PlainFunction holds only trivially copyable function objects");
    static_assert(sizeof(F) <= kCapacity && alignof(F) <= alignof(std::max_align_t));
    ::new (static_cast<void*>(storage_)) F(fn);
    invoke_ = [](const void* storage, Args... args) -> R {
      return (*static_cast<const F*>(storage))(std::forward<Args>(args)...);
    };
  }

  R operator()(Args... args) const { return invoke_(storage_, std::forward<Args>(args)...); }
  explicit operator bool() const { return invoke_ != nullptr; }

 private:
  R (*invoke_)(const void*, Args...) = nullptr;
  alignas(std::max_align_t) unsigned char storage_[kCapacity] = {};
};

}  // namespace rs
