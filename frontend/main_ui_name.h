// The menu screens, and one row of a menu scene's screen table: a screen and its panel.
#pragma once

#include "platform/core/convert.h"
#include "platform/core/handle.h"

namespace rs {

enum class MainUIName {
  MainMenu = 0,            // title screen
  CharacterSelection = 1,  // player fighter carousel
  Loading = 2,             // loading panel; showing it loads the match
  Loading2 = 3,            // Royal Rumble's loading panel; showing it loads the match
  OpponentSelection = 4,   // opponent carousel
  modeSelection = 5,       // the three mode buttons
  Vs = 6,                  // the two sides face each other; starts the camera zoom
  LeaderBoard = 7,         // the leaderboard panel with its OK button
  Exit = 8,                // asks whether to quit the game
};

struct ItemUI {
  MainUIName name = MainUIName::MainMenu;
  ObjectRef gm;  // the panel shown or hidden
};

}  // namespace rs

RS_ENUM_NAMES(rs::MainUIName, {"MainMenu", 0}, {"CharacterSelection", 1}, {"Loading", 2},
              {"Loading2", 3}, {"OpponentSelection", 4}, {"modeSelection", 5}, {"Vs", 6},
              {"LeaderBoard", 7}, {"Exit", 8});
