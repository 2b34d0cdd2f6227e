#include "platform/core/type_registration.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace rs {
namespace {
struct Entry {
  int rank;
  std::string name;
  void (*fn)();
};
std::vector<Entry>& entries() {
  static std::vector<Entry> e;
  return e;
}
}  // namespace

TypeRegistration::TypeRegistration(int rank, void (*fn)(), const char* name) {
  entries().push_back({rank, name, fn});
}

void registerAllTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  auto list = entries();
  // Rank first, then name, so the order does not depend on how the files were linked.
  std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.rank, a.name) < std::tie(b.rank, b.name);
  });
  for (const Entry& e : list) e.fn();
}

}  // namespace rs
