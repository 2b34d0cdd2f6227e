// A quick way to draw a ring as the bot sees it.
#pragma once

#include <cstdint>

#include "autoplay/ring_view.h"

namespace rs::test {

// The bot's fighter at `position` facing `facing` (+1 towards world +x), idle and unhurt.
inline RingView ringAround(Vec3 position, int facing, double time = 1.0) {
  RingView view;
  view.time = time;
  view.self.position = position;
  view.self.facing = facing;
  return view;
}

inline OpponentView opponentAt(uint64_t id, Vec3 position, UNITSTATE state = UNITSTATE::IDLE) {
  OpponentView o;
  o.id = id;
  o.position = position;
  o.state = state;
  return o;
}

}  // namespace rs::test
