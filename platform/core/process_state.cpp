/*
 * Keeps two lists for resetProcessState(): functions added by ProcessStateReset constructors, run
 * first in the order added, then objects that are added and removed by address.
 */
#include "platform/core/process_state.h"

#include <algorithm>
#include <vector>

#include "platform/core/launch_options.h"

namespace rs {
namespace {

// A function-local static is built on first use, so static registrars in any source file can add
// to it, whatever their start order.
std::vector<void (*)()>& resets() {
  static std::vector<void (*)()> list;
  return list;
}

struct Resettable {
  void* self;
  void (*reset)(void*);
};
std::vector<Resettable>& resettables() {
  static std::vector<Resettable> list;
  return list;
}

void resetLaunchOptions() {
  launchOptions() = nlohmann::json::object();
  runSummary().clear();
}
RS_PROCESS_STATE_RESET(resetLaunchOptions);

}  // namespace

ProcessStateReset::ProcessStateReset(void (*reset)()) {
  resets().push_back(reset);
}

void resetProcessState() {
  for (auto reset : resets()) reset();
  for (const Resettable& r : resettables()) r.reset(r.self);
}

void addResettable(void* self, void (*reset)(void*)) {
  resettables().push_back({self, reset});
}

void removeResettable(void* self) {
  std::erase_if(resettables(), [self](const Resettable& r) { return r.self == self; });
}

}  // namespace rs
