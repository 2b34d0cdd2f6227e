// The front end through the automation driver from a fresh data folder, as outside tools play
// it: the question answered, the splash, the title, each mode's button, and a finished match's
// Next landing on the mode selection; the stored keys and the design events it leaves.
#include <gtest/gtest.h>

#include "frontend/main_menu_analytics.h"
#include "match/game_keys.h"
#include "platform/core/driver.h"
#include "tests/frontend/frontend_fixture.h"

namespace rs::test {
namespace {

class FrontEndDriveTest : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    driver = std::make_unique<Driver>(world, [](World& w) { w.runFrame(kDisplayFrame); });
  }
  Json ask(const Json& request) {
    Json reply = Json::parse(driver->handleLine(request.dump()));
    EXPECT_TRUE(reply["ok"]) << request.dump() << " -> " << reply.dump();
    return reply;
  }
  void step(double seconds) { ask({{"op", "step"}, {"frames", int(seconds * 60 + 0.5)}}); }
  void tap(const std::string& path) { ask({{"op", "tap"}, {"path", path}}); }
  std::unique_ptr<Driver> driver;
};

TEST_F(FrontEndDriveTest, FromTheFirstLaunchToEachModeAndBackFromAMatch) {
  ask({{"op", "load"}, {"scene", world.buildScenes().front()}});
  EXPECT_EQ(world.sceneName(), "Consent");
  step(0.5);
  tap("UI/TermsPanel/Panel/YesButton");
  step(10.1);
  EXPECT_EQ(world.sceneName(), "Splash");
  step(7.1);
  EXPECT_EQ(world.sceneName(), "MainMenu");
  EXPECT_EQ(ask({{"op", "prefs"}})["prefs"],
            (Json{{game_keys::kTermsShown, 1}, {game_keys::kUserConsent, 1}}));
  EXPECT_EQ(consents, std::vector<bool>{true});

  const std::pair<const char*, const char*> modes[] = {{"OneOnOneButton", "OneOnOne"},
                                                       {"TagTeamButton", "tagTeam"},
                                                       {"RoyalRumbleButton", "RoyalRumble"}};
  for (auto [button, mode] : modes) {
    tap("UI/Title/Menu/PlayButton");
    tap(std::string("UI/ModeSelection/Cards/") + button);
    step(0.1);
    EXPECT_EQ(ask({{"op", "get"},
                   {"component", "GlobalGameDataManager"},
                   {"field", "gameMode"}})["value"],
              mode);
    EXPECT_EQ(world.sceneName(), "CharSelection");
    ask({{"op", "load"}, {"scene", "MainMenu"}});
    step(0.1);
  }

  // A finished One on One: the win screen's Next.
  ask({{"op", "set"},
       {"component", "GlobalGameDataManager"},
       {"field", "gameMode"},
       {"value", "OneOnOne"}});
  world.prefs().SetInt(game_keys::kFromGamePlay, 1);  // what Next writes before it leaves
  world.loadScene(scene_names::kMainMenu);
  step(0.1);
  EXPECT_EQ(world.sceneName(), "MainMenu");
  EXPECT_TRUE(shown("UI/ModeSelection"));
  EXPECT_FALSE(shown("UI/Title"));
  EXPECT_EQ(ask({{"op", "prefs"}})["prefs"][game_keys::kFromGamePlay], 0);

  int opened = 0, picked = 0;
  for (const std::string& name : eventNames()) {
    opened += name == MainMenuAnalytics::kMainMenuOpened;
    picked += name == MainMenuAnalytics::kOneOnOneClick ||
              name == MainMenuAnalytics::kTagTeamClick ||
              name == MainMenuAnalytics::kRoyalRumbleClick;
  }
  EXPECT_EQ(opened, 5) << "the title's start each time the menu loaded";
  EXPECT_EQ(picked, 3);
}

}  // namespace
}  // namespace rs::test
