// The bot's finger on the revive offer, the screen that stops the fight when the player is hit
// while nearly beaten (the screen manager's entry 2). Once the offer has been up for a moment
// of real time, it taps one of the offer's buttons through the UI's pointer input, as a finger
// tapping the screen does: the revive button (the one wired to OnRevive, or the offer's first
// button when none is), or, when the bot declines or no video is ready, the decline button
// (wired to OnDecline). It keeps its hands off while a rewarded video plays over the offer.
#pragma once

namespace rs {

class World;

class ReviveOfferTapper {
 public:
  // Call every frame while the game clock stands still.
  void update(World& world);
  // The fight clock runs again.
  void reset() { shownSince_ = -1; }
  // The weakest bot says no to every offer.
  void setDeclines(bool declines) { declines_ = declines; }

  static constexpr double kReadingSeconds = 0.5;  // real seconds before the tap
  static constexpr int kFinger = 7;               // the pointer id of the bot's finger

 private:
  double shownSince_ = -1;  // real time the offer was first seen up
  bool declines_ = false;
};

}  // namespace rs
