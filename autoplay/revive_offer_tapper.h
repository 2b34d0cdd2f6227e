// The bot's finger on the revive offer, the screen that stops the fight when the player is hit
// while nearly beaten (the screen manager's entry 2). Once the offer has been up for a moment
// of real time, it taps the offer's first button through the UI's pointer input, as a finger
// tapping the screen does, and so either takes the offer or declines it as the scene's button
// says.
#pragma once

namespace rs {

class World;

class ReviveOfferTapper {
 public:
  // Call every frame while the game clock stands still.
  void update(World& world);
  // The fight clock runs again.
  void reset() { shownSince_ = -1; }

  static constexpr double kReadingSeconds = 0.5;  // real seconds before the tap
  static constexpr int kFinger = 7;               // the pointer id of the bot's finger

 private:
  double shownSince_ = -1;  // real time the offer was first seen up
};

}  // namespace rs
