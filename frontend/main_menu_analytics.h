// The design events of the title screen and the mode selection: one operation per button,
// wired beside the button's menu operation, and the title screen's opening when it starts.
#pragma once

#include "platform/core/component.h"

namespace rs {

class MainMenuAnalytics : public Component {
 public:
  static constexpr const char* kMainMenuOpened = "UI_Navigation:Main_Menu_Screen:Sceen_Opened";
  static constexpr const char* kPlayClick = "UI_Navigation:Main_Menu_Screen:Play_BtnClick";
  static constexpr const char* kModeSelectionOpened =
      "UI_Navigation:Mode_Selection_Screen:Sceen_Opened";
  static constexpr const char* kMoreAppsClick = "UI_Navigation:Main_Menu_Screen:MoreApps_BtnClick";
  static constexpr const char* kPrivacyClick =
      "UI_Navigation:Main_Menu_Screen:PrivacyPolicy_BtnClick";
  static constexpr const char* kOneOnOneClick =
      "UI_Navigation:Mode_Selection_Screen:One_on_One_Mode_BtnClick";
  static constexpr const char* kTagTeamClick =
      "UI_Navigation:Mode_Selection_Screen:Tag_Team_Mode_BtnClick";
  static constexpr const char* kRoyalRumbleClick =
      "UI_Navigation:Mode_Selection_Screen:Royal_Rumble_Mode_BtnClick";

  void onStart() override;
  void PlayButton();
  void MoreAppsButton();
  void PrivacyPolicyButton();
  void OneOnOneButton();
  void TagTeamButton();
  void RoyalRumbleButton();
};

}  // namespace rs
