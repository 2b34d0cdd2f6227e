/*
 * The start and the button operations send fixed event names through one helper, with the value 0.
 * Nothing here opens a screen or reads the menu's state, so an event records the press or the
 * start, not what the menu did with it.
 */
#include "frontend/main_menu_analytics.h"

#include "platform/analytics/analytics.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"

namespace rs {
namespace {

void record(const char* event) {
  Analytics::NewDesignEvent(event, 0.f);
}

}  // namespace

void MainMenuAnalytics::onStart() {
  record(kMainMenuOpened);
}

// One press sends two events, the click and then the opening of the mode selection, which has no
// operation of its own here.
void MainMenuAnalytics::PlayButton() {
  record(kPlayClick);
  record(kModeSelectionOpened);
}

void MainMenuAnalytics::MoreAppsButton() {
  record(kMoreAppsClick);
}
void MainMenuAnalytics::PrivacyPolicyButton() {
  record(kPrivacyClick);
}
void MainMenuAnalytics::OneOnOneButton() {
  record(kOneOnOneClick);
}
void MainMenuAnalytics::TagTeamButton() {
  record(kTagTeamClick);
}
void MainMenuAnalytics::RoyalRumbleButton() {
  record(kRoyalRumbleClick);
}

namespace {

void registerMainMenuAnalytics() {
  registerComponent<MainMenuAnalytics>("MainMenuAnalytics")
      .op("PlayButton", &MainMenuAnalytics::PlayButton)
      .op("MoreAppsButton", &MainMenuAnalytics::MoreAppsButton)
      .op("PrivacyPolicyButton", &MainMenuAnalytics::PrivacyPolicyButton)
      .op("OneOnOneButton", &MainMenuAnalytics::OneOnOneButton)
      .op("TagTeamButton", &MainMenuAnalytics::TagTeamButton)
      .op("RoyalRumbleButton", &MainMenuAnalytics::RoyalRumbleButton);
}

}  // namespace

RS_REGISTER_TYPES(registerMainMenuAnalytics);

}  // namespace rs
