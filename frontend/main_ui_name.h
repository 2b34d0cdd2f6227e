// The menu screens, and one row of a menu scene's screen table: a screen and its panel.
#pragma once

#include "platform/core/enum_names.h"
#include "platform/core/handle.h"

namespace rs {

// The screens by number: 0 title, 1 player carousel, 2 loading (loads the match), 3 Royal
// Rumble's loading (loads the match), 4 opponent carousel, 5 the three mode buttons, 6 the two
// sides face each other (starts the camera zoom), 7 the leaderboard with its OK button, 8 the
// dialog that asks whether to quit the game.
RS_ENUM(MainUIName, int, MainMenu, CharacterSelection, Loading, Loading2, OpponentSelection,
        modeSelection, Vs, LeaderBoard, Exit);

struct ItemUI {
  MainUIName name = MainUIName::MainMenu;
  ObjectRef gm;  // the panel shown or hidden
};

}  // namespace rs
