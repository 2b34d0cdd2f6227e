// The shipped menu scenes driven as a player would without touching the screen: keys alone and
// a game controller alone go from the consent question to the character selection, and the
// controller's B steps back out of the dialogs.
#include <gtest/gtest.h>

#include "match/menu_key_navigation.h"
#include "platform/input/input_state.h"
#include "tests/frontend/frontend_fixture.h"

namespace rs::test {
namespace {

class MenuScreensTest : public FrontendTest {
 protected:
  // A press counts once the screen has been open a moment (a key held from the screen before
  // presses nothing).
  void press(KeyCode key) {
    play(MenuKeyNavigation{}.armSeconds + 0.1);
    tapKey(key);
  }
  void pushStick(float upDown) {
    input().setAxis(JoypadAxis::UpDown, upDown, kFirstPadSource);
    frames(5);
    input().setAxis(JoypadAxis::UpDown, 0, kFirstPadSource);
    frames(5);
  }
};

TEST_F(MenuScreensTest, KeysAloneGoFromTheQuestionToTheSelection) {
  load("Consent");
  press(KeyCode::Return);  // the focus starts on Yes
  EXPECT_EQ(key("userConsent"), 1);
  play(10.1);
  play(7.1);
  ASSERT_EQ(world.sceneName(), "MainMenu");
  press(KeyCode::Return);  // Play
  ASSERT_TRUE(shown("UI/ModeSelection"));
  press(KeyCode::Right);
  press(KeyCode::Return);  // Tag Team
  frames(1);
  EXPECT_EQ(GlobalGameDataManager::gameMode, GameMode::tagTeam);
  EXPECT_EQ(world.sceneName(), "CharSelection");
}

TEST_F(MenuScreensTest, AControllerAloneAnswersPicksAndStepsBack) {
  load("Consent");
  pushStick(-1);  // down, to No
  press(KeyCode::JoystickButton0);
  EXPECT_EQ(key("userConsent"), 0);
  world.loadScene("MainMenu");
  frames(2);
  press(KeyCode::JoystickButton0);  // Play
  ASSERT_TRUE(shown("UI/ModeSelection"));
  press(KeyCode::JoystickButton1);
  EXPECT_TRUE(shown("UI/Title")) << "B leaves the mode selection";
  press(KeyCode::JoystickButton1);
  EXPECT_TRUE(shown("UI/ExitDialog")) << "B on the title offers the exit dialog";
  press(KeyCode::JoystickButton1);
  EXPECT_TRUE(shown("UI/Title")) << "B stays";
  EXPECT_FALSE(world.platform().quitRequested());
  press(KeyCode::JoystickButton0);  // Play again
  pushStick(-1);
  pushStick(-1);  // down twice, from One on One to Royal Rumble
  press(KeyCode::JoystickButton0);
  frames(1);
  EXPECT_EQ(GlobalGameDataManager::gameMode, GameMode::RoyalRumble);
  EXPECT_EQ(world.sceneName(), "CharSelection");
}

}  // namespace
}  // namespace rs::test
