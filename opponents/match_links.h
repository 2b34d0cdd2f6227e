// The opponents' links to match pieces that are built on their own schedule: the game mode
// carried across scene loads, the tag-team manager's opponent swap and the screen fader.
// They are reached by their registered type names, so each link reads as absent in a scene
// (or a build) that does not have the piece.
#pragma once

namespace rs {

class Component;

namespace match_links {

// The mode chosen in the menus; Tag Team when nothing chose one.
bool isRoyalRumble();
bool isTagTeam();

// Asks the scene's tag-team manager to bring the waiting opponent in; false without one.
bool swapEnemyOut();

// Starts fading the screen manager's fader to opaque; false when it has no fader.
bool fadeOutScreens(Component& screenManager, float seconds);

}  // namespace match_links
}  // namespace rs
