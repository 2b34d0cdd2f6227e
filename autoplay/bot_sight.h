// The bot's reaction time: it takes in the opponents as they were a moment ago, the way a
// player's eyes and thumbs lag what happens on screen.
#pragma once

#include <deque>
#include <vector>

#include "autoplay/ring_view.h"

namespace rs {

class BotSight {
 public:
  explicit BotSight(float delaySeconds) : delay_(delaySeconds) {}

  // Remembers `opponents` as seen at game time `now` and returns them as they were `delay`
  // seconds earlier (the oldest memory while the bot has not watched that long yet).
  std::vector<OpponentView> see(double now, std::vector<OpponentView> opponents);

 private:
  struct Glance {
    double time;
    std::vector<OpponentView> opponents;
  };
  float delay_;
  std::deque<Glance> memory_;
};

}  // namespace rs
