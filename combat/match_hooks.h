// What the fighters ask of the match around them. The match layer answers each hook when the
// component that owns the operation starts (and withdraws when it goes); in a scene without
// that component a call does nothing and the asking code carries on.
#pragma once

#include <string>

#include "combat/game_mode.h"
#include "platform/core/hook.h"

namespace rs {

class BoxCollider;
class Component;
class Object;

struct MatchHooks {
  // The game mode chosen in the menus (GlobalGameDataManager.gameMode); tagTeam when unanswered.
  static inline Hook<GameMode()> gameMode;
  // The scene's screen manager (the first active UIManager), which the screen calls below act
  // on; nullptr when the scene has none.
  static inline Hook<Component*()> screenManager;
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
  // The next wave's area, which bounds the follow camera (CameraFollow.CurrentAreaCollider);
  // nullptr clears it.
  static inline Hook<void(BoxCollider* area)> waveArea;
};

// The chosen game mode, tagTeam when the match does not say.
inline GameMode currentGameMode() {
  return MatchHooks::gameMode.callOr(GameMode::tagTeam);
}

// The hit feedback every fighter gives, answered by the main camera's CamShake and
// CamSlowMotionDelay.
struct HitFeedback {
  static inline Hook<void(float intensity)> shake;
  // Slows the game for `duration` real seconds; false when the main camera has no slow motion.
  static inline Hook<bool(float duration)> slowMotion;
};

}  // namespace rs
