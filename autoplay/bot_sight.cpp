#include "autoplay/bot_sight.h"

namespace rs {

std::vector<OpponentView> BotSight::see(double now, std::vector<OpponentView> opponents) {
  memory_.push_back({now, std::move(opponents)});
  // Keep the newest glance that is at least `delay` old, and everything after it.
  while (memory_.size() > 1 && memory_[1].time <= now - delay_) memory_.pop_front();
  return memory_.front().opponents;
}

}  // namespace rs
