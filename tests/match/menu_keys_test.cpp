/*
 * Walks the pause panel with keys and a controller stick and checks which button has the focus and
 * what pressing it does. The fixture builds three buttons that call the manager by operation name,
 * so a press is judged by the screen or scene that follows. Input is ignored for a short time
 * after the panel opens, so each case lets frames pass before it navigates.
 */
#include <gtest/gtest.h>

#include "match/menu_key_navigation.h"
#include "platform/ui/button.h"
#include "tests/match/match_flow_fixture.h"

namespace rs::test {
namespace {

class MenuKeysTest : public MatchFlowTest {
 protected:
  void SetUp() override {
    MatchFlowTest::SetUp();
    startMatch();
    panel = screen(manager, "PausePanel");
    for (const char* op : {"OnResume", "OnRestart", "OnBack"}) {
      Object* o = world.createObject(op, panel);
      // The focus marker is the button's first child, where focusShown looks for it, and starts
      // hidden.
      world.createObject("Focus", o)->setActive(false);
      auto* button = o->addComponent<Button>();
      button->onClick.push_back({ObjectRef(&manager->object()), "UIManager", op, nullptr});
    }
    keys = panel->addComponent<MenuKeyNavigation>();
    // List order gives the focus index: 0 resumes, 1 restarts, 2 goes back. The buttons must exist
    // before this loop runs.
    for (Object* child : panel->transform().children()) keys->buttons.push_back(child);
  }
  void tap(KeyCode key) {
    input().setKey(key, true);
    frames(1);
    input().setKey(key, false);
    frames(1);
  }
  bool focusShown(int i) const {
    return keys->buttons[size_t(i)].get()->transform().children()[0]->activeSelf();
  }
  Object* panel = nullptr;
  MenuKeyNavigation* keys = nullptr;
};

TEST_F(MenuKeysTest, KeysWalkTheButtonsRoundAndReturnPressesTheChosenOne) {
  manager->OnPause();
  frames(1);
  tap(KeyCode::Return);  // held over from the fight: too soon after the panel opened
  EXPECT_TRUE(manager->isShown("PausePanel"));
  frames(24);
  EXPECT_EQ(keys->focusIndex, 0);
  EXPECT_TRUE(focusShown(0));
  tap(KeyCode::Up);  // from the first, round to the last
  EXPECT_EQ(keys->focusIndex, 2);
  tap(KeyCode::Down);
  tap(KeyCode::Down);
  EXPECT_EQ(keys->focusIndex, 1);
  EXPECT_TRUE(focusShown(1));
  EXPECT_FALSE(focusShown(0));
  // From 1 back to 0, so Return presses OnResume.
  tap(KeyCode::Up);
  tap(KeyCode::Return);
  EXPECT_EQ(shown(), (Names{"HUD", "TouchScreenControls"}));
  EXPECT_FALSE(focusShown(0));  // the panel went, its choice with it
}

TEST_F(MenuKeysTest, TheControllerStickStepsOncePerPushAndTheBottomButtonPresses) {
  manager->OnPause();
  frames(25);
  input().setAxis(JoypadAxis::UpDown, -1, kFirstPadSource);
  // Five frames with the stick held down move the focus one step, from 0 to 1.
  frames(5);
  EXPECT_EQ(keys->focusIndex, 1);
  input().setAxis(JoypadAxis::UpDown, 0, kFirstPadSource);
  // A frame at rest lets the next push count as a new step.
  frames(1);
  input().setAxis(JoypadAxis::UpDown, -1, kFirstPadSource);
  frames(1);
  input().setAxis(JoypadAxis::UpDown, 0, kFirstPadSource);
  EXPECT_EQ(keys->focusIndex, 2);
  // Focus is on index 2, so the press runs OnBack and the menu loads.
  tap(KeyCode::JoystickButton0);
  frames(1);
  EXPECT_EQ(world.sceneName(), "MainMenu");
}

}  // namespace
}  // namespace rs::test
