// The selection scene's buttons as a finger or the mouse presses them: each one reaches the
// operation it stands for, so a broken link in the scene shows here as an error line or a
// screen that does not change.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "tests/frontend/selection_scene_fixture.h"

namespace rs::test {
namespace {

class SelectionButtonsTest : public SelectionTest {
 protected:
  void press(const std::string& path) {
    Object* o = world.findObject("Selection/UI/" + path);
    ASSERT_TRUE(o) << path;
    Button* button = o->getComponent<Button>();
    ASSERT_TRUE(button) << path;
    button->Click();
  }
};

TEST_F(SelectionButtonsTest, EveryButtonOfTheFlowReachesItsOperation) {
  LogCapture log;
  open(GameMode::OneOnOne);
  press("CharacterScreen/NextButton");
  EXPECT_EQ(hero->currentCharacter, 1);
  EXPECT_EQ(hero->img->sprite, "ui/portraits/SpiderMan.png");
  press("CharacterScreen/PreviousButton");
  EXPECT_EQ(hero->currentCharacter, 0);
  EXPECT_EQ(hero->img->sprite, "ui/portraits/Flash.png");
  press("CharacterScreen/SelectButton");
  EXPECT_EQ(screen(), MainUIName::OpponentSelection);
  press("OpponentScreen/PreviousButton");
  EXPECT_EQ(rival->opponentPlayer, 12);
  press("OpponentScreen/NextButton");
  EXPECT_EQ(rival->opponentPlayer, 0);
  press("OpponentScreen/SelectButton");
  EXPECT_EQ(screen(), MainUIName::Vs);
  seconds(2.1);
  ASSERT_EQ(screen(), MainUIName::LeaderBoard);
  press("LeaderBoardScreen/Panel/OkButton");
  EXPECT_EQ(screen(), MainUIName::Loading);

  open(GameMode::OneOnOne);
  press("CharacterScreen/BackButton");
  frames(1);
  EXPECT_EQ(world.sceneName(), "MainMenu");
  for (const LogLine& line : log.lines())
    if (line.error) ADD_FAILURE() << line.text;
}

}  // namespace
}  // namespace rs::test
