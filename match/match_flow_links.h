// What the match flow asks of its neighbours in the match scene: the rating kept with the
// game data, the tag-team manager's celebration and fighter in the ring, and the menu sound
// player's click. Each neighbour answers when it comes into being; unanswered, the flow goes on
// without it (the rating then reads the stored key, which is what the game data copies).
#pragma once

#include "combat/game_mode.h"
#include "platform/core/hook.h"

namespace rs {

class Object;

struct MatchFlowLinks {
  // GlobalGameDataManager.rateUs.
  static inline Hook<bool()> rated;
  // GlobalGameDataManager.RateUS = true.
  static inline Hook<void()> markRated;
  // GameTagManager.Thend: the celebration effects of a won match.
  static inline Hook<void()> celebrate;
  // The player's fighter in the ring, which strikes the victory pose: in Tag Team `player` at
  // `currentPlayer`, in One on One `currentPlayerOneOnOne`; nullptr when there is none.
  static inline Hook<Object*(GameMode mode)> fighterInRing;
  // SoundManager: plays menu sound `index`.
  static inline Hook<void(int index)> menuSound;
  // SoundManager: stop the menu music and play background clip 1, the fight music, from the
  // start. False when there is no menu sound player.
  static inline Hook<void()> fightMusic;
};

}  // namespace rs
