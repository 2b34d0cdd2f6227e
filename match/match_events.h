// The design events of a match: the screen opened, and each mode's start, completion and
// failure, recorded through the analytics facade with the value 0.
#pragma once

#include <string>

#include "combat/game_mode.h"

namespace rs::match_events {

inline constexpr const char* kGameplayScreenOpened = "UI_Navigation:Gameplay_Screen:Screen_Opened";

enum class Progress { Started, Completed, Failed };

// "Progression_Normal:GamePlay_Screen:<Mode>:_<Progress>".
std::string progression(GameMode mode, Progress progress);

void record(const std::string& event);
void record(GameMode mode, Progress progress);

}  // namespace rs::match_events
