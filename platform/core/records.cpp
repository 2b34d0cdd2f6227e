/*
 * Keeps a bounded log in one process-wide state: add() stamps the current frame and drops the
 * oldest entry past kKeep, while dropped keeps indices steady for since() and count().
 */
#include "platform/core/records.h"

#include "platform/core/process_state.h"

namespace rs {
namespace {
struct RecordState {
  std::deque<nlohmann::json> entries;
  uint64_t dropped = 0;
  uint64_t frame = 0;
};
RecordState& state() {
  static RecordState s;
  return s;
}
}  // namespace

void Records::add(const std::string& kind, nlohmann::json data) {
  RecordState& s = state();
  nlohmann::json r = {{"kind", kind}, {"frame", s.frame}};
  // Copied after the stamp, so a "kind" or "frame" member in data replaces it.
  if (data.is_object())
    for (auto& [k, v] : data.items()) r[k] = v;
  s.entries.push_back(std::move(r));
  if (s.entries.size() > kKeep) {
    s.entries.pop_front();
    ++s.dropped;
  }
}

nlohmann::json Records::since(uint64_t since) {
  RecordState& s = state();
  nlohmann::json out = nlohmann::json::array();
  // With 200 dropped, since 250 starts at entry 50; since 100 starts at the oldest kept.
  uint64_t first = since > s.dropped ? since - s.dropped : 0;
  for (uint64_t i = first; i < s.entries.size(); ++i) out.push_back(s.entries[i]);
  return out;
}

uint64_t Records::count() {
  return state().dropped + state().entries.size();
}
void Records::setFrame(uint64_t frame) {
  state().frame = frame;
}
void Records::clear() {
  state().entries.clear();
  state().dropped = 0;
}

namespace {
void resetRecords() {
  Records::clear();
}
}  // namespace
RS_PROCESS_STATE_RESET(resetRecords);

}  // namespace rs
