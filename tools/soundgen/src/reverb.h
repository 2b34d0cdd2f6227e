#pragma once
// A small Schroeder-style room (parallel damped combs into series allpasses), used for the
// arena ambience on heavy hits and for the music's space.
#include <vector>

#include "signal.h"

namespace rs::soundgen {

struct RoomSettings {
  double size = 0.5;     // 0..1, longer tail as it grows
  double damping = 0.5;  // 0..1, darker tail as it grows
  double width = 1.0;    // 0 mono .. 1 full stereo spread
};

class Room {
 public:
  explicit Room(const RoomSettings& settings);
  // Returns only the reverberated signal; the caller mixes it with the dry one.
  Stereo process(const Stereo& input);
  Mono process(const Mono& input);

 private:
  struct Comb {
    std::vector<float> buffer;
    std::size_t index = 0;
    float store = 0.f;
    float process(float x, float feedback, float damp);
  };
  struct Allpass {
    std::vector<float> buffer;
    std::size_t index = 0;
    float process(float x);
  };
  struct Channel {
    std::vector<Comb> combs;
    std::vector<Allpass> allpasses;
    float process(float x, float feedback, float damp);
  };
  Channel makeChannel(int spread) const;

  RoomSettings settings_;
  Channel left_;
  Channel right_;
};

}  // namespace rs::soundgen
