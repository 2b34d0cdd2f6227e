// What follows the picks in each mode: the opponent carousel, the Vs screen with its camera
// zoom, the leaderboard (2 s after Vs, or on the next frame in Royal Rumble), and its OK button
// that starts the match behind the loading panel of the mode.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "tests/frontend/selection_scene_fixture.h"

namespace rs::test {
namespace {

TEST_F(SelectionTest, OneOnOneGoesFromTheOpponentPickToVsAndTwoSecondsLaterTheLeaderBoard) {
  GlobalGameDataManager::opponetPlayerSelected = 9;
  open(GameMode::OneOnOne);
  EXPECT_EQ(screen(), MainUIName::CharacterSelection);
  EXPECT_FALSE(hero->Player1->object().activeInHierarchy());  // no Tag Team markers
  hero->OnNext();
  hero->OnNext();
  hero->OnNext();  // IronMan
  hero->OnSelectPlayer();
  EXPECT_EQ(GlobalGameDataManager::currentPlayerSelected, 3);
  EXPECT_EQ(screen(), MainUIName::OpponentSelection);
  rival->OnPreviousOpponent();  // Cyborg
  rival->OnSelectOpponent();
  EXPECT_EQ(GlobalGameDataManager::opponetPlayerSelected, 12);
  EXPECT_EQ(screen(), MainUIName::Vs);
  EXPECT_EQ(copies().size(), 2u);
  seconds(1.9);
  EXPECT_EQ(screen(), MainUIName::Vs);
  seconds(0.2);
  EXPECT_EQ(screen(), MainUIName::LeaderBoard);
  // The single-pick modes record no pick events.
  EXPECT_EQ(events,
            std::vector<std::string>(2, "UI_Navigation:Character_Selection_Screen:Sceen_Opened"));
}

TEST_F(SelectionTest, TheVsZoomClosesInToSixtyDegreesInTenFramesAndAViewBelowStays) {
  const std::pair<float, float> cases[] = {{70, 60}, {50, 50}};
  for (auto [start, end] : cases) {
    open(GameMode::OneOnOne);
    Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    camera->fieldOfView = start;
    hero->OnSelectPlayer();
    rival->OnSelectOpponent();
    frames(9);
    if (start > 60) {
      EXPECT_EQ(camera->fieldOfView, 61);
    }
    frames(1);
    EXPECT_EQ(camera->fieldOfView, end);
    frames(30);
    EXPECT_EQ(camera->fieldOfView, end);
  }
}

TEST_F(SelectionTest, RoyalRumbleOpensTheLeaderBoardOnTheNextFrameWithoutOpponents) {
  GlobalGameDataManager::opponetPlayerSelected = 7;
  open(GameMode::RoyalRumble);
  hero->OnPrevious();  // Cyborg
  hero->OnSelectPlayer();
  EXPECT_EQ(GlobalGameDataManager::currentPlayerSelected, 12);
  EXPECT_EQ(screen(), MainUIName::CharacterSelection);  // until the next frame
  frames(1);
  EXPECT_EQ(screen(), MainUIName::LeaderBoard);
  EXPECT_EQ(GlobalGameDataManager::opponetPlayerSelected, 7);
  EXPECT_EQ(copies().size(), 1u);
}

TEST_F(SelectionTest, OkOnTheLeaderBoardStartsTheMatchBehindTheModesLoadingPanel) {
  const std::pair<GameMode, MainUIName> cases[] = {{GameMode::RoyalRumble, MainUIName::Loading2},
                                                   {GameMode::OneOnOne, MainUIName::Loading},
                                                   {GameMode::tagTeam, MainUIName::Loading}};
  for (auto [mode, loading] : cases) {
    open(mode);
    MainMenu::_instance->TurnOnUi(MainUIName::LeaderBoard);
    MainMenu::_instance->PlayGameLeaderBoardOkayClick();
    EXPECT_EQ(screen(), loading);
    frames(1);
    EXPECT_EQ(world.sceneName(), "TeamGame");
  }
}

}  // namespace
}  // namespace rs::test
