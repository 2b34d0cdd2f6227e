// The command line's say over the bot: whether it plays ("autoplay") and how well
// ("botLevel", 0..3, default 3), read from rs::launchOptions().
#pragma once

namespace rs {

// True when the launch options ask for the bot. A value that is not true or false is logged
// (naming it) and counts as false.
bool autoplayRequested();

// The bot level asked for, or 3 when none was given. A value outside 0..3 or not a whole
// number is logged (naming it) and gives 3.
int requestedBotLevel();

}  // namespace rs
