// The whole front end with the real scenes through the automation driver, from a fresh data
// folder: the question answered, the splash, the title, a mode, the picks, Vs and the
// leaderboard, a match the bot fights to its end, the result screen's Next and the mode
// selection again; the stored keys and the design events it leaves.
#include <gtest/gtest.h>

#include <algorithm>

#include "autoplay/fight_summary.h"
#include "frontend/main_menu_analytics.h"
#include "match/game_keys.h"
#include "platform/core/driver.h"
#include "platform/core/launch_options.h"
#include "tests/frontend/selection_scene_fixture.h"

namespace rs::test {
namespace {

struct ModeRun {
  const char* button;
  const char* mode;
  bool picksOpponents;  // Royal Rumble fields only the player's pick
  const char* click;    // the design event of the mode's button
};

class FrontEndMatchDriveTest : public SelectionTest, public ::testing::WithParamInterface<ModeRun> {
 protected:
  // The bot plays the match: set before the world installs its systems.
  static void SetUpTestSuite() {
    SelectionTest::SetUpTestSuite();
    launchOptions() = {{"autoplay", true}, {"botLevel", 3}, {"headless", true}};
  }
  static void TearDownTestSuite() { launchOptions() = Json::object(); }
  FrontEndMatchDriveTest() {
    scratch.remove("scenes/MainMenu.json");
    scratch.remove("scenes/TeamGame.json");
    driver = std::make_unique<Driver>(world, [](World& w) { runHeadlessFrame(w); });
  }

  Json ask(const Json& request) {
    Json reply = Json::parse(driver->handleLine(request.dump()));
    EXPECT_TRUE(reply["ok"]) << request.dump() << " -> " << reply.dump();
    return reply;
  }
  void step(double s) { ask({{"op", "step"}, {"frames", int(s * 60 + 0.5)}}); }
  void tap(const std::string& path) {
    ask({{"op", "tap"}, {"path", path}});
    step(0.05);
  }
  bool shownPath(const std::string& path) const {
    const Object* o = world.findObject(path);
    return o && o->activeInHierarchy();
  }

  // Every opponent takes a knockout blow each time, so the match ends in seconds; the blows on
  // one already beaten change nothing, as for any blow on a beaten body.
  void knockOutOpponents() {
    Json found = Json::parse(driver->handleLine(Json{{"op", "find"}, {"tag", "Enemy"}}.dump()));
    if (!found["ok"]) return;
    for (const Json& o : found["objects"])
      driver->handleLine(Json{
          {"op", "call"},
          {"id", o["id"]},
          {"component", "HealthSystem"},
          {"method", "SubstractHealth"},
          {"args", {100}}}.dump());
  }

  std::unique_ptr<Driver> driver;
};

TEST_P(FrontEndMatchDriveTest, FromTheFirstLaunchThroughAMatchBackToTheModeSelection) {
  const ModeRun& run = GetParam();
  ask({{"op", "load"}, {"scene", world.buildScenes().front()}});
  ASSERT_EQ(world.sceneName(), "Consent");
  step(0.5);
  tap("UI/TermsPanel/Panel/YesButton");
  step(10.1);
  ASSERT_EQ(world.sceneName(), "Splash");
  step(7.5);
  ASSERT_EQ(world.sceneName(), "MainMenu");

  tap("UI/Title/Menu/PlayButton");
  tap(std::string("UI/ModeSelection/Cards/") + run.button);
  step(0.5);
  ASSERT_EQ(world.sceneName(), "CharSelection");
  EXPECT_EQ(
      ask({{"op", "get"}, {"component", "GlobalGameDataManager"}, {"field", "gameMode"}})["value"],
      run.mode);

  // Picks: the player's side, then (but in Royal Rumble) the opponents', until the Vs screen.
  for (int i = 0; i < 4 && world.sceneName() == "CharSelection" &&
                  !shownPath("Selection/UI/LeaderBoardScreen");
       ++i) {
    if (shownPath("Selection/UI/CharacterScreen/SelectButton"))
      tap("Selection/UI/CharacterScreen/SelectButton");
    else if (run.picksOpponents && shownPath("Selection/UI/OpponentScreen/SelectButton"))
      tap("Selection/UI/OpponentScreen/SelectButton");
    step(0.3);
  }
  step(3);  // the Vs zoom, then the leaderboard
  ASSERT_TRUE(shownPath("Selection/UI/LeaderBoardScreen/Panel/OkButton"));
  tap("Selection/UI/LeaderBoardScreen/Panel/OkButton");
  step(1);
  ASSERT_EQ(world.sceneName(), "TeamGame");
  // The bot's fight summary would end the run with the fight; here the game goes on after it.
  step(0.05);
  ask({{"op", "set"}, {"component", "FightSummary"}, {"field", "quitWhenOver"}, {"value", false}});
  auto* summary = world.findComponent<FightSummary>();
  ASSERT_TRUE(summary) << "the bot is not in the match";
  EXPECT_FALSE(summary->quitWhenOver);

  for (int s = 0; s < 60 && !shownPath("UI/LevelComplete/Panel/NextButton"); ++s) {
    if (shownPath("UI/RateUs/Panel/LaterButton")) {
      tap("UI/RateUs/Panel/LaterButton");  // a first win asks for a rating before the result
      continue;
    }
    knockOutOpponents();
    step(0.5);
  }
  ASSERT_TRUE(shownPath("UI/LevelComplete/Panel/NextButton")) << "the match never ended in a win";
  tap("UI/LevelComplete/Panel/NextButton");
  step(2);
  ASSERT_EQ(world.sceneName(), "MainMenu");
  EXPECT_TRUE(shownPath("UI/ModeSelection"));
  EXPECT_FALSE(shownPath("UI/Title"));

  const Json prefs = ask({{"op", "prefs"}})["prefs"];
  EXPECT_EQ(prefs[game_keys::kTermsShown], 1);
  EXPECT_EQ(prefs[game_keys::kUserConsent], 1);
  EXPECT_EQ(prefs[game_keys::kFromGamePlay], 0) << "consumed by the mode selection";

  auto sent = [&](const char* name) { return std::count(events.begin(), events.end(), name); };
  EXPECT_EQ(sent(MainMenuAnalytics::kMainMenuOpened), 2) << "the title at launch and after Next";
  EXPECT_EQ(sent(run.click), 1);
}

INSTANTIATE_TEST_SUITE_P(EachMode, FrontEndMatchDriveTest,
                         ::testing::Values(ModeRun{"OneOnOneButton", "OneOnOne", true,
                                                   MainMenuAnalytics::kOneOnOneClick},
                                           ModeRun{"TagTeamButton", "tagTeam", true,
                                                   MainMenuAnalytics::kTagTeamClick},
                                           ModeRun{"RoyalRumbleButton", "RoyalRumble", false,
                                                   MainMenuAnalytics::kRoyalRumbleClick}),
                         [](const auto& info) { return std::string(info.param.mode); });

}  // namespace
}  // namespace rs::test
