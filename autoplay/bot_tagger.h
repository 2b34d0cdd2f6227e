// The bot's thumb on the tag button in Tag Team: when the fighter in the ring is hurt and its
// partner outside is fresher, it taps the HUD's tag button through the UI's pointer input, as
// a finger does, while the fighter stands free (not mid-blow, not down).
#pragma once

namespace rs {

class Object;
class World;

class BotTagger {
 public:
  // Call every frame with the player's fighter in the ring.
  void update(World& world, const Object& fighter);

  static constexpr float kHurt = 0.4f;     // hit-point fraction at or below which it tags out
  static constexpr float kFresher = 0.2f;  // how much fresher the partner must be
  static constexpr double kRest = 4;       // game seconds between two tags
  static constexpr int kFinger = 8;        // the pointer id of the bot's thumb

 private:
  double lastTag_ = -1e9;
};

}  // namespace rs
