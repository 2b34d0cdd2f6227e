/*
 * Converts input events to compact JSON arrays and back. Both directions must keep the same
 * element order and count, because reading goes by position. Reading checks sizes and types before
 * it extracts anything, so a malformed entry gives an error text and no event. The final flag of a
 * PointerChange is not written, since InputState sets it again when the event is replayed.
 */
#include "platform/input/input_event.h"

#include <cmath>

namespace rs {
namespace {

// Indexed by PointerPhase when writing and cast back from the index when reading, so the order
// must match the enum.
const char* const kPhaseNames[] = {"down", "move", "up", "leave"};

bool finite(const nlohmann::json& j) {
  return j.is_number() && std::isfinite(j.get<double>());
}

}  // namespace

nlohmann::json inputEventToJson(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::Key:
      return {"key", std::string(keyName(e.key)), e.down, e.source};
    case InputEvent::Kind::Axis:
      return {"axis", int(e.axis), e.value, e.source};
    case InputEvent::Kind::Pointer:
      break;
  }
  const PointerPlace& p = e.pointer.place;
  return {"pointer",     e.pointer.pointer, kPhaseNames[int(e.pointer.phase)],
          p.screen.x,    p.screen.y,        p.normalized.x,
          p.normalized.y};
}

std::optional<InputEvent> inputEventFromJson(const nlohmann::json& j, std::string* error) {
  // Quotes at most 80 characters of the entry, to keep the message short however large the input
  // is.
  auto fail = [&](const std::string& what) -> std::optional<InputEvent> {
    if (error) *error = "input " + j.dump().substr(0, 80) + ": " + what;
    return std::nullopt;
  };
  if (!j.is_array() || j.empty() || !j[0].is_string()) return fail("expected [kind, ...]");
  const std::string kind = j[0].get<std::string>();
  InputEvent e;
  // Compared as int64_t before narrowing: 4294967296 is refused here, where reading it straight
  // into an int could make it pass as source 0.
  auto source = [&](const nlohmann::json& s) {
    return s.is_number_integer() && s.get<int64_t>() >= 0 && s.get<int64_t>() < kMaxInputSources;
  };
  if (kind == "key") {
    if (j.size() != 4 || !j[1].is_string() || !j[2].is_boolean() || !source(j[3]))
      return fail("expected [\"key\", name, down, source]");
    std::optional<KeyCode> key = keyFromName(j[1].get<std::string>());
    if (!key) return fail("unknown key");
    e.kind = InputEvent::Kind::Key;
    e.key = *key;
    e.down = j[2].get<bool>();
    e.source = j[3].get<int>();
    return e;
  }
  if (kind == "axis") {
    // The value only has to be finite; setAxis() clamps it to -1..1 on replay.
    if (j.size() != 4 || !j[1].is_number_integer() || j[1].get<int64_t>() < 0 ||
        j[1].get<int64_t>() > 1 || !finite(j[2]) || !source(j[3]))
      return fail("expected [\"axis\", 0 or 1, value, source]");
    e.kind = InputEvent::Kind::Axis;
    e.axis = JoypadAxis(j[1].get<int>());
    e.value = j[2].get<float>();
    e.source = j[3].get<int>();
    return e;
  }
  if (kind == "pointer") {
    if (j.size() != 7 || !j[1].is_number_integer() || j[1].get<int64_t>() < 0 ||
        j[1].get<int64_t>() > 64 || !j[2].is_string() || !finite(j[3]) || !finite(j[4]) ||
        !finite(j[5]) || !finite(j[6]))
      return fail("expected [\"pointer\", id, phase, sx, sy, nx, ny]");
    e.kind = InputEvent::Kind::Pointer;
    e.pointer.pointer = j[1].get<int>();
    const std::string phase = j[2].get<std::string>();
    // The index of the matching name becomes the phase: "up" gives 2. It stays -1 when no name
    // matches.
    int found = -1;
    for (int i = 0; i < 4; ++i)
      if (phase == kPhaseNames[i]) found = i;
    if (found < 0) return fail("unknown pointer phase");
    e.pointer.phase = PointerPhase(found);
    e.pointer.place = {{j[3].get<float>(), j[4].get<float>()},
                       {j[5].get<float>(), j[6].get<float>()}};
    return e;
  }
  return fail("unknown kind \"" + kind + "\"");
}

}  // namespace rs
