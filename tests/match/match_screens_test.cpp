// The shipped match screens: the order the other parts rely on, the HUD elements found by name,
// and every button wired to an operation that exists and reachable by keys.
#include <gtest/gtest.h>

#include <set>

#include "match/menu_key_navigation.h"
#include "match/ui_fader.h"
#include "platform/core/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/match/match_flow_fixture.h"

namespace rs::test {
namespace {

// Spawns the shipped MatchUI prefab and points the inherited manager at its UIManager, so the
// tests read the real screen list instead of the one the base fixture builds.
class MatchScreensTest : public MatchFlowTest {
 protected:
  void SetUp() override {
    MatchFlowTest::SetUp();
    installSceneSystems();
    ui = world.spawn("MatchUI", {0, 0, 0}, Quat::identity());
    // A failed spawn or a missing manager ends the set-up here, before either pointer is used.
    ASSERT_NE(ui, nullptr);
    manager = ui->getComponent<UIManager>();
    ASSERT_NE(manager, nullptr);
  }
  Object* ui = nullptr;
};

TEST_F(MatchScreensTest, EveryScreenIsListedWithTheReviveOfferAtPositionTwo) {
  Names names;
  for (auto& s : manager->UIMenus) {
    names.push_back(s.UI_Name);
    EXPECT_NE(s.UI_Object.get(), nullptr) << s.UI_Name;
  }
  // The order is compared as well as the names, because other code reaches screens by position:
  // the revive tests read UIMenus[2], counted from 0, as the offer.
  EXPECT_EQ(names, kScreens);
  EXPECT_EQ(manager->UIMenus[2].UI_Object.get()->name(), "Revive");
  EXPECT_NE(manager->HUD.get(), nullptr);
  EXPECT_NE(manager->LoadingScreen.get(), nullptr);
  EXPECT_NE(manager->UI_fader.get(), nullptr);
}

TEST_F(MatchScreensTest, TheHudHasWhatTheSpawnerLooksFor) {
  frames(1);
  EXPECT_NE(world.findObject("Player_Portrait"), nullptr);
  EXPECT_NE(world.findObject("EnemyPot"), nullptr);
  Object* countDown = world.findObject("CountDown");
  ASSERT_NE(countDown, nullptr);
  // The child list is checked before its first element is read. The countdown text sits on that
  // first child, not on CountDown itself.
  ASSERT_FALSE(countDown->transform().children().empty());
  EXPECT_NE(countDown->transform().children()[0]->getComponent<Text>(), nullptr);
  const auto& siblings = countDown->transform().parent()->transform().children();
  // Index 5 needs at least six siblings. Moving an element in this group shifts TagButton even if
  // no name changes.
  ASSERT_GT(siblings.size(), 5u);
  EXPECT_EQ(siblings[5]->name(), "TagButton");
}

TEST_F(MatchScreensTest, EveryButtonCallsARealOperationAndEveryPanelWalksAllItsButtons) {
  for (auto& s : manager->UIMenus) {
    Object* screenRoot = s.UI_Object.get();
    std::set<Object*> walked;
    if (auto* keys = screenRoot->getComponent<MenuKeyNavigation>())
      for (auto& ref : keys->buttons) walked.insert(ref.get());
    // Passing true takes in inactive objects, which matters as most screens are hidden at any one
    // time.
    for (Button* button : screenRoot->getComponentsInChildren<Button>(true)) {
      SCOPED_TRACE(button->object().path());
      for (const ButtonCall& call : button->onClick) {
        ASSERT_NE(call.target.get(), nullptr);
        // Component and operation are stored as names, so a typo would show only on a click. The
        // test resolves each step: the target object, the registered type, that component on the
        // target, and the operation on the type.
        const TypeInfo* type = Registry::find(call.component);
        ASSERT_NE(type, nullptr);
        EXPECT_NE(call.target.get()->getComponent(*type), nullptr);
        EXPECT_NE(type->findOp(call.operation), nullptr) << call.operation;
      }
      // The HUD is exempt from the key walk; on the other screens a button missing from the
      // navigation list could not be reached by keys.
      if (s.UI_Name != "HUD") {
        EXPECT_TRUE(walked.count(&button->object()));
      }
    }
  }
}

// The hero's name is part of the path, as in ui/portraits/Hulk.png, so names and files must match
// in spelling.
TEST_F(MatchScreensTest, EveryHeroHasAPortrait) {
  for (const char* hero :
       {"Flash", "SpiderMan", "Hulk", "IronMan", "SuperMan", "CaptainAmerica", "Thor", "BatMan",
        "Thanos", "WonderWomen", "BatSpider", "BatWomen", "Cyborg"})
    EXPECT_TRUE(world.resources().exists(std::string("ui/portraits/") + hero + ".png")) << hero;
}

}  // namespace
}  // namespace rs::test
