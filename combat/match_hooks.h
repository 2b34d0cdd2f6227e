// What the fighters ask of the match around them. The match layer answers each hook when the
// component that owns the operation starts (and withdraws when it goes); in a scene without
// that component a call does nothing and the asking code carries on.
#pragma once

#include <string>

#include "combat/game_mode.h"
#include "platform/core/hook.h"

namespace rs {

class Object;

struct MatchHooks {
  // The game mode chosen in the menus (GlobalGameDataManager.gameMode); tagTeam when unanswered.
  static inline Hook<GameMode()> gameMode;
  // The player's death, after its own delay: UIManager.LevelFail.
  static inline Hook<void()> levelFail;
  // The revive freeze of a nearly beaten player: show the offer at UIMenus position 2.
  // Answers false when the scene has no offer to show.
  static inline Hook<bool(Object& fighter)> openReviveOffer;
  // UIManager.ShowMenu(name, disableAllScreens) / CloseMenu(name) on the scene's screens.
  static inline Hook<void(const std::string& name, bool disableAllScreens)> showMenu;
  static inline Hook<void(const std::string& name)> closeMenu;
  // An opponent asks to be tagged out: GameTagManager.TagChangeEnemy. False without a manager.
  static inline Hook<bool()> tagChangeEnemy;
  // Fades the screen manager's fader to opaque over `seconds`; false when it has no fader.
  static inline Hook<bool(float seconds)> fadeOutScreens;
};

// The hit feedback every fighter gives, answered by the main camera's CamShake and
// CamSlowMotionDelay.
struct HitFeedback {
  static inline Hook<void(float intensity)> shake;
  static inline Hook<void(float duration)> slowMotion;
};

}  // namespace rs
