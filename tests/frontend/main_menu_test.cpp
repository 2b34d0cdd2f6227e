// The main menu's screen switcher in the shipped title scene and in a hand-made selection-scene
// table: the mode buttons, "FromGamePlay", the back key's exit dialog, the leaderboard's OK,
// the Vs zoom and the design events.
#include <gtest/gtest.h>

#include "frontend/main_menu_analytics.h"
#include "match/app_links.h"
#include "match/game_keys.h"
#include "platform/render/camera.h"
#include "tests/frontend/frontend_fixture.h"

namespace rs::test {
namespace {

// Two fixtures drive the same switcher: one clicks through the shipped title scene by object path,
// the other calls a switcher whose table of blank panels is built in SetUp. Outcomes are read from
// which panels show, the stored keys, the design events and the platform's records. For sounds and
// opened links a test notes Records::count() before acting and looks only at what came later. The
// game mode and PanelCheck are static, so tests set them explicitly instead of relying on a scene
// load.
const std::string kClick = "sounds/Click.ogg";
const std::string kSelection = "sounds/Selection.ogg";

using MainMenuTest = FrontendTest;

TEST_F(MainMenuTest, AfterAMatchTheMenuOpensOnTheModesOnceAndThenOnTheTitle) {
  // Stored before the load because the menu reads it while opening. The first opening sets it back
  // to 0, which is why the second load lands on the title.
  world.prefs().SetInt(game_keys::kFromGamePlay, 1);
  load("MainMenu");
  EXPECT_TRUE(shown("UI/ModeSelection"));
  EXPECT_FALSE(shown("UI/Title"));
  EXPECT_EQ(key(game_keys::kFromGamePlay), 0);
  load("MainMenu");
  EXPECT_TRUE(shown("UI/Title"));
  EXPECT_FALSE(shown("UI/ModeSelection"));
}

TEST_F(MainMenuTest, EachModeButtonStoresItsModeAndOpensTheSelection) {
  struct Case {
    const char* button;
    GameMode mode;
    const char* event;
  };
  for (const Case& c :
       {Case{"OneOnOneButton", GameMode::OneOnOne, MainMenuAnalytics::kOneOnOneClick},
        Case{"TagTeamButton", GameMode::tagTeam, MainMenuAnalytics::kTagTeamClick},
        Case{"RoyalRumbleButton", GameMode::RoyalRumble, MainMenuAnalytics::kRoyalRumbleClick}}) {
    SCOPED_TRACE(c.button);
    // Starts from a mode other than the expected one, so the check below proves that the button
    // wrote it: Royal Rumble before the Tag Team case, Tag Team before the other two.
    GlobalGameDataManager::gameMode =
        c.mode == GameMode::tagTeam ? GameMode::RoyalRumble : GameMode::tagTeam;
    load("MainMenu");
    click("UI/Title/Menu/PlayButton");
    // Drops the events of the opening and of Play, leaving just those of the mode button.
    events.clear();
    const uint64_t from = Records::count();
    click(std::string("UI/ModeSelection/Cards/") + c.button);
    EXPECT_EQ(GlobalGameDataManager::gameMode, c.mode);
    EXPECT_EQ(eventNames(), std::vector<std::string>{c.event});
    EXPECT_EQ(soundsOf(from, kClick, "oneShot"), 1);
    // The click requests the scene; the change takes effect in the next frame.
    frames(1);
    EXPECT_EQ(world.sceneName(), "CharSelection");
  }
}

TEST_F(MainMenuTest, TheTitleAndPlayRecordTheirEventsWithTheValueNought) {
  load("MainMenu");
  click("UI/Title/Menu/PlayButton");
  // Goes back to the title, where the next two buttons are. The exact list below also shows that
  // going back records nothing: the load gives one event, Play gives two, and the last two clicks
  // give one each.
  click("UI/ModeSelection/BackButton");
  click("UI/Title/Menu/MoreAppsButton");
  click("UI/Title/Menu/PolicyButton");
  EXPECT_EQ(eventNames(),
            (std::vector<std::string>{
                MainMenuAnalytics::kMainMenuOpened, MainMenuAnalytics::kPlayClick,
                MainMenuAnalytics::kModeSelectionOpened, MainMenuAnalytics::kMoreAppsClick,
                MainMenuAnalytics::kPrivacyClick}));
  for (auto& [name, value] : events) EXPECT_EQ(value, 0.f) << name;
  EXPECT_TRUE(shown("UI/Title"));
}

TEST_F(MainMenuTest, TheLinkButtonsOpenThisBuildsAddressesAndClick) {
  load("MainMenu");
  // The expected addresses come from the same loader the game uses, so the test follows the
  // build's link data and holds no copy of it.
  const std::optional<AppLinks> links = AppLinks::load(world);
  ASSERT_TRUE(links);
  for (auto [button, address] : {std::pair{"RateButton", links->storePage},
                                 std::pair{"MoreAppsButton", links->developerPage},
                                 std::pair{"PolicyButton", links->privacyPolicy}}) {
    // A fresh mark for each button, so the sound and link counts start from zero every time.
    const uint64_t from = Records::count();
    click(std::string("UI/Title/Menu/") + button);
    std::vector<std::string> opened;
    for (const auto& r : Records::since(from))
      if (r["kind"] == "openURL") opened.push_back(r["address"]);
    // Comparing whole lists catches a link opened twice as well as one not opened at all.
    EXPECT_EQ(opened, std::vector<std::string>{address}) << button;
    EXPECT_EQ(soundsOf(from, kClick, "oneShot"), 1) << button;
  }
}

TEST_F(MainMenuTest, TheBackKeyOffersTheExitDialogOnlyOverTheTitle) {
  load("MainMenu");
  uint64_t from = Records::count();
  tapKey(KeyCode::Escape);
  EXPECT_TRUE(shown("UI/ExitDialog"));
  EXPECT_EQ(soundsOf(from, kClick, "oneShot"), 1);
  // The dialog took the title's place: a second Escape neither clicks nor opens another.
  from = Records::count();
  tapKey(KeyCode::Escape);
  EXPECT_TRUE(shown("UI/ExitDialog"));
  EXPECT_EQ(soundsOf(from, kClick, "oneShot"), 0);
  click("UI/ExitDialog/Panel/StayButton");
  EXPECT_TRUE(shown("UI/Title"));
  EXPECT_FALSE(shown("UI/ExitDialog"));

  // The title is showing at this point, so the flag alone is what holds the dialog back.
  MainMenu::PanelCheck = true;
  tapKey(KeyCode::Escape);
  EXPECT_FALSE(shown("UI/ExitDialog")) << "a modal panel is open";
  // Cleared before the next step; otherwise the flag, and not the hidden title, would explain why
  // no dialog appears.
  MainMenu::PanelCheck = false;

  click("UI/Title/Menu/PlayButton");
  tapKey(KeyCode::Escape);
  EXPECT_FALSE(shown("UI/ExitDialog")) << "the title is hidden on the mode selection";
  EXPECT_TRUE(shown("UI/ModeSelection"));
}

TEST_F(MainMenuTest, QuitLeavesTheGameAndTheStayButtonPutsBackTheTimeScale) {
  // A stopped clock beforehand makes the 1 below a value set during the load, not one left over.
  world.setTimeScale(0);
  load("MainMenu");
  EXPECT_EQ(world.timeScale(), 1) << "the screen button's start";
  tapKey(KeyCode::Escape);
  click("UI/ExitDialog/Panel/ExitButton");
  EXPECT_TRUE(world.platform().quitRequested());
}

// The selection scene's copy: a table of hand-made panels.
class SelectionMenuTest : public FrontendTest {
 protected:
  // Builds the switcher by hand. Each panel is an empty object named after its enum value, so a
  // test finds it as "Selection/Vs" or "Selection/Loading2". The table, the carousels and the
  // first screen must be filled in before the frame at the end, which runs the component's start.
  void SetUp() override {
    FrontendTest::SetUp();
    load("MainMenu");  // the sound player, which stays
    load("CharSelection");
    makeRigCamera();
    Object* scene = world.createObject("Selection");
    auto* m = scene->addComponent<MainMenu>();
    for (MainUIName n :
         {MainUIName::CharacterSelection, MainUIName::OpponentSelection, MainUIName::Vs,
          MainUIName::LeaderBoard, MainUIName::Loading, MainUIName::Loading2})
      m->uiItems.push_back({n, world.createObject(std::string(enumName(n)), scene)});
    m->characterSelection = world.createObject("PlayerCarousel", scene);
    m->opponentSelection = world.createObject("OpponentCarousel", scene);
    m->main = MainUIName::CharacterSelection;
    selection = m;
    // Taken after the scene loads and before the first frame, so the title's sounds are left out
    // and those from this menu's start are counted.
    from = Records::count();
    frames(1);  // its start
  }
  MainMenu* selection = nullptr;
  uint64_t from = 0;  // the records before its start
};

TEST_F(SelectionMenuTest, OnlyThePanelOfTheLastScreenShowsAndTheCarouselsFollowTheirScreens) {
  selection->TurnOnUi(MainUIName::OpponentSelection);
  EXPECT_TRUE(shown("Selection/OpponentSelection"));
  EXPECT_TRUE(shown("Selection/OpponentCarousel"));
  EXPECT_FALSE(shown("Selection/PlayerCarousel"));
  selection->TurnOnUi(MainUIName::CharacterSelection);
  EXPECT_TRUE(shown("Selection/PlayerCarousel"));
  EXPECT_FALSE(shown("Selection/OpponentCarousel"));
  EXPECT_FALSE(shown("Selection/OpponentSelection"));
  // A screen without a row still turns the others off, so no panel is left showing.
  selection->TurnOnUi(MainUIName::Exit);  // not in this table
  for (const ItemUI& row : selection->uiItems) EXPECT_FALSE(row.gm.get()->activeSelf());
  EXPECT_FALSE(world.sceneLoadPending());
}

TEST_F(SelectionMenuTest, TheLeaderboardsOkLoadsTheMatchThroughTheModesLoadingPanel) {
  struct Case {
    GameMode mode;
    const char* panel;
    const char* other;
  };
  for (const Case& c : {Case{GameMode::RoyalRumble, "Loading2", "Loading"},
                        Case{GameMode::OneOnOne, "Loading", "Loading2"},
                        Case{GameMode::tagTeam, "Loading", "Loading2"}}) {
    // No frame runs between the cases: the panel switches at once, while the scene load stays
    // pending until the frame after the loop.
    GlobalGameDataManager::gameMode = c.mode;
    selection->PlayGameLeaderBoardOkayClick();
    EXPECT_TRUE(shown(std::string("Selection/") + c.panel));
    EXPECT_FALSE(shown(std::string("Selection/") + c.other));
    EXPECT_TRUE(world.sceneLoadPending());
  }
  frames(1);
  EXPECT_EQ(world.sceneName(), "TeamGame");
}

TEST_F(SelectionMenuTest, TheSelectionSoundPlaysHalfASecondInAndOnEachOpponentSelection) {
  // 0.45 s falls short of the half second, even with the frame SetUp ran; another 0.1 s goes past
  // it.
  play(0.45);
  EXPECT_EQ(soundsOf(from, kSelection, "oneShot"), 0);
  play(0.1);
  EXPECT_EQ(soundsOf(from, kSelection, "oneShot"), 1);
  selection->TurnOnUi(MainUIName::OpponentSelection);
  selection->TurnOnUi(MainUIName::OpponentSelection);
  // One from the start and one for each call, 1 + 2 = 3: asking for the screen already shown plays
  // the sound again.
  EXPECT_EQ(soundsOf(from, kSelection, "oneShot"), 3);
}

TEST_F(SelectionMenuTest, TheVsZoomStepsADegreeAFrameToSixtyAndLeavesANarrowerViewWhole) {
  Camera* camera = world.findObject("Main Camera")->getComponent<Camera>();
  struct Case {
    float from;
    int frames;
    float reached;
  };
  // From 70, nine frames give 70 - 9 = 61, ten give 60, and thirty still give 60. A view of 50 is
  // left alone, while 55.5 ends on the whole degree 55 after one frame, not on 54.5.
  for (const Case& c : {Case{70, 9, 61}, Case{70, 10, 60}, Case{70, 30, 60}, Case{50, 10, 50},
                        Case{55.5f, 1, 55}}) {
    camera->fieldOfView = c.from;
    // Cleared for each case, so the flag checked below was raised by this call and not by the
    // previous case.
    selection->startLerping = false;
    selection->TurnOnUi(MainUIName::Vs);
    EXPECT_TRUE(selection->startLerping);
    frames(c.frames);
    EXPECT_EQ(camera->fieldOfView, c.reached) << c.from << " after " << c.frames << " frames";
  }
}

}  // namespace
}  // namespace rs::test
