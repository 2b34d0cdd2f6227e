/*
 * Keeps one process-wide queue: feed appends, take hands over everything queued, and a
 * process-state reset empties it between runs.
 */
#include "platform/ui/pointer_input.h"

#include "platform/core/process_state.h"

namespace rs {
namespace {
std::vector<PointerSample>& queue() {
  static std::vector<PointerSample> samples;
  return samples;
}
}  // namespace

void PointerInput::feed(const PointerSample& sample) {
  queue().push_back(sample);
}

std::vector<PointerSample> PointerInput::take() {
  std::vector<PointerSample> out;
  // Swapping leaves the shared queue empty, so no sample is taken twice.
  out.swap(queue());
  return out;
}

void PointerInput::clear() {
  queue().clear();
}

namespace {
void resetPointerQueue() {
  PointerInput::clear();
}
}  // namespace
RS_PROCESS_STATE_RESET(resetPointerQueue);

}  // namespace rs
