// What must hold after every frame of a match, checked by `--check-invariants` (the soak runs
// it under the sanitizers): hit points within 0..max, fighters on the floor and inside the
// ring's walls, the time scale 0, 1 (or the settings' scale) or a slow-motion value, no
// fighter stuck in a passing state (a hit, a knockdown, an attack) longer than any of their
// timelines lasts, and the object count bounded.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace rs {
class World;
}

namespace rs::app {

class MatchInvariants {
 public:
  // The first broken invariant after this frame, or an empty string.
  std::string check(World& world);
  size_t mostObjects() const { return mostObjects_; }

 private:
  struct Stay {
    int state = -1;
    double since = 0;  // game time the state began
  };
  std::map<uint64_t, Stay> stays_;           // by object id
  std::optional<double> settingsTimeScale_;  // read once, at the first check
  size_t mostObjects_ = 0;
};

}  // namespace rs::app
