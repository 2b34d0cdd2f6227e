/*
 * Builds event names from the mode and the outcome and hands them to analytics; both record forms
 * end in the same call.
 */
#include "match/match_events.h"

#include "platform/analytics/analytics.h"

namespace rs::match_events {
namespace {

const char* modeName(GameMode mode) {
  switch (mode) {
    case GameMode::OneOnOne:
      return "One_On_One";
    case GameMode::RoyalRumble:
      return "Royal_Rumble";
    case GameMode::tagTeam:
      // Shares the final return, so an unknown value is also named Tag_Team.
      break;
  }
  return "Tag_Team";
}

const char* progressName(Progress progress) {
  switch (progress) {
    case Progress::Completed:
      return "_Completed";
    case Progress::Failed:
      return "_Failed";
    case Progress::Started:
      break;
  }
  return "_Started";
}

}  // namespace

// A won One on One gives "Progression_Normal:GamePlay_Screen:One_On_One:_Completed".
std::string progression(GameMode mode, Progress progress) {
  return std::string("Progression_Normal:GamePlay_Screen:") + modeName(mode) + ":" +
         progressName(progress);
}

void record(const std::string& event) {
  Analytics::NewDesignEvent(event, 0.0f);
}

void record(GameMode mode, Progress progress) {
  record(progression(mode, progress));
}

}  // namespace rs::match_events
