#include "platform/core/type_registration.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/registry.h"

namespace rs {
namespace {
struct Entry {
  std::string name;
  void (*fn)();
};
std::vector<Entry>& entries() {
  static std::vector<Entry> e;
  return e;
}
}  // namespace

TypeRegistration::TypeRegistration(void (*fn)(), const char* name) {
  entries().push_back({name, fn});
}

void registerAllTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  auto list = entries();
  // By name, so the order does not depend on how the files were linked.
  std::sort(list.begin(), list.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  for (const Entry& e : list) e.fn();
  Registry::linkBases();
}

}  // namespace rs
