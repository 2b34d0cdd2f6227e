/*
 * Checks how UIManager shows, closes and hides its screens, first by direct calls and then through
 * ShowMenu looked up by name and through the MatchHooks calls. The fixture builds one manager with
 * four named screens. The results are read back from the active flags of the screen objects, so
 * what counts is what ends up visible and not what was asked for.
 */
#include <gtest/gtest.h>

#include "combat/match_hooks.h"
#include "match/ui_manager.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

class ScreensTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    menus = screens({"HUD", "TouchScreenControls", "Revive", "PausePanel"});
  }

  // Names come out in UIMenus order, not in the order of showing: PausePanel followed by HUD still
  // reads HUD, PausePanel. Entries with an empty reference are skipped.
  std::vector<std::string> shown() {
    std::vector<std::string> names;
    for (auto& s : menus->UIMenus)
      if (Object* o = s.UI_Object.get(); o && o->activeSelf()) names.push_back(s.UI_Name);
    return names;
  }

  using Names = std::vector<std::string>;
  UIManager* menus = nullptr;
};

TEST_F(ScreensTest, ShowMenuHidesTheOthersUnlessAskedNotTo) {
  menus->ShowMenu("PausePanel");
  EXPECT_EQ(shown(), Names{"PausePanel"});
  menus->ShowMenu("HUD", false);
  EXPECT_EQ(shown(), (Names{"HUD", "PausePanel"}));
  menus->CloseMenu("PausePanel");
  EXPECT_EQ(shown(), Names{"HUD"});
  menus->DisableAllScreens();
  EXPECT_TRUE(shown().empty());
}

TEST_F(ScreensTest, TheLastEntryOfANameIsTheOneShownAndCloseHidesEveryOne) {
  Object* second = world.createObject("HUD2", &menus->object());
  menus->UIMenus.push_back({"HUD", second});
  menus->ShowMenu("HUD");
  EXPECT_TRUE(second->activeSelf());
  EXPECT_FALSE(screen(menus, "HUD")->activeSelf());
  // Both HUD objects have to be active before the close; otherwise the last check would pass even
  // if CloseMenu touched one entry alone.
  screen(menus, "HUD")->setActive(true);
  menus->CloseMenu("HUD");
  EXPECT_FALSE(second->activeSelf());
  EXPECT_FALSE(screen(menus, "HUD")->activeSelf());
}

TEST_F(ScreensTest, UnknownNamesAndEmptyEntriesAreLoggedAndTheRestGoesOn) {
  menus->UIMenus.push_back({"Ghost", {}});
  LogCapture log;
  menus->ShowMenu("Nowhere");
  EXPECT_TRUE(log.contains("no menu found with name: Nowhere"));
  EXPECT_TRUE(log.contains("Null ref found in UI with name: Ghost"));
  EXPECT_TRUE(shown().empty());  // the hiding still happened
  menus->ShowMenu("Revive");
  EXPECT_EQ(shown(), Names{"Revive"});
}

TEST_F(ScreensTest, ByNameTheOneArgumentFormHidesTheOthers) {
  const OpInfo* op = TypeOf<UIManager>::info->findOp("ShowMenu");
  ASSERT_NE(op, nullptr);
  op->call(static_cast<Component*>(menus), Json::array({"Revive"}));
  EXPECT_EQ(shown(), Names{"Revive"});
  // The explicit false keeps Revive on screen, while the one-argument call above had to fill in
  // the hiding default by itself.
  op->call(static_cast<Component*>(menus), Json::array({"HUD", false}));
  EXPECT_EQ(shown(), (Names{"HUD", "Revive"}));
}

// The fighters reach the screens through MatchHooks: whichever enabled screen manager answers,
// one that goes hands the answer on, and a scene without one leaves the calls unanswered.
TEST_F(ScreensTest, TheScreenHooksFollowTheEnabledScreenManagers) {
  frames(1);
  EXPECT_EQ(MatchHooks::screenManager.callOr(nullptr), menus);
  EXPECT_TRUE(MatchHooks::showMenu.call("PausePanel", true));
  EXPECT_EQ(shown(), Names{"PausePanel"});

  UIManager* spare = screens({"HUD"});
  frames(1);
  // With the first manager disabled, the spare is the one enabled manager left to answer.
  menus->setEnabled(false);
  EXPECT_EQ(MatchHooks::screenManager.callOr(nullptr), spare);
  menus->setEnabled(true);
  world.destroy(&spare->object());
  frames(1);
  EXPECT_EQ(MatchHooks::screenManager.callOr(nullptr), menus);

  world.destroy(&menus->object());
  frames(1);
  EXPECT_FALSE(MatchHooks::screenManager.answered());
  EXPECT_FALSE(MatchHooks::closeMenu.call("PausePanel"));
  // The false here is the fallback handed to callOr, returned because nothing answers.
  EXPECT_FALSE(MatchHooks::openReviveOffer.callOr(false, *world.createObject("Fighter")));
}

}  // namespace
}  // namespace rs::test
