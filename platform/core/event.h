// Multicast event. Handlers are identified by (object, member function) or by a plain
// function pointer, so the same pair unsubscribes what it subscribed. A handler added or
// removed while the event is being raised takes effect from the next raise.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace rs {

template <class... Args>
class Event {
 public:
  template <class T>
  void subscribe(T* object, void (T::*method)(Args...)) {
    Key key = makeKey(object, method);
    if (find(key) >= 0) return;
    entries_.push_back({key, [object, method](Args... a) { (object->*method)(a...); }});
  }
  template <class T>
  void unsubscribe(T* object, void (T::*method)(Args...)) {
    erase(makeKey(object, method));
  }
  void subscribe(void (*fn)(Args...)) {
    Key key = makeKey(nullptr, fn);
    if (find(key) >= 0) return;
    entries_.push_back({key, fn});
  }
  void unsubscribe(void (*fn)(Args...)) { erase(makeKey(nullptr, fn)); }
  // A handler identified by an owner pointer (lambdas); unsubscribeOwner removes them all.
  void subscribe(const void* owner, std::function<void(Args...)> fn) {
    entries_.push_back({makeKey(owner, nullptr), std::move(fn)});
  }
  void unsubscribeOwner(const void* owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return e.key.object == owner; });
  }

  void raise(Args... args) const {
    if (entries_.empty()) return;
    auto copy = entries_;
    for (auto& e : copy) e.fn(args...);
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

 private:
  struct Key {
    const void* object = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    bool operator==(const Key& o) const { return object == o.object && method == o.method; }
  };
  struct Entry {
    Key key;
    std::function<void(Args...)> fn;
  };
  template <class M>
  static Key makeKey(const void* object, M method) {
    Key k;
    k.object = object;
    static_assert(sizeof(M) <= sizeof(k.method));
    std::memcpy(k.method.data(), &method, sizeof(M));
    return k;
  }
  static Key makeKey(const void* object, std::nullptr_t) {
    Key k;
    k.object = object;
    return k;
  }
  int find(const Key& key) const {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].key == key) return static_cast<int>(i);
    return -1;
  }
  void erase(const Key& key) {
    int i = find(key);
    if (i >= 0) entries_.erase(entries_.begin() + i);
  }
  std::vector<Entry> entries_;
};

}  // namespace rs
