// The names the match shares with the menus: the keys kept in the persistent store (all
// integers, 0 when never written) and the scenes the game loads.
#pragma once

namespace rs::game_keys {

// 1 once the user has opened the store page to rate the game; the prompt never shows again.
inline constexpr const char* kRateUs = "RateUS";
// 1 when the main menu is reached from a finished match (it opens on mode selection); the
// menu sets it back to 0 after reading it.
inline constexpr const char* kFromGamePlay = "FromGamePlay";
// 1 once the consent question has been answered.
inline constexpr const char* kTermsShown = "TermsShown";
// The consent answer: 1 yes, 0 no.
inline constexpr const char* kUserConsent = "userConsent";

}  // namespace rs::game_keys

namespace rs::scene_names {

inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kCharSelection = "CharSelection";
// The one match scene of all three modes.
inline constexpr const char* kTeamGame = "TeamGame";

}  // namespace rs::scene_names
