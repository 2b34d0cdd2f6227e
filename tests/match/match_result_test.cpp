/*
 * Follows a match from its start to its result: the analytics events, the win rule of each mode,
 * the celebration and the screens after a win or a loss. Defeats are raised as events and losses
 * come through the match hook, so no fighting is simulated. A winning defeat starts a celebration
 * of three seconds of game time, after which the rating prompt or the win screen appears with time
 * stopped. Cases that loop over modes restart the game first, because preferences, hooks and game
 * data outlive a single match.
 */
#include <gtest/gtest.h>

#include "match/game_keys.h"
#include "match/match_flow_links.h"
#include "platform/animation/state_machine.h"
#include "platform/core/process_state.h"
#include "platform/core/records.h"
#include "tests/match/match_flow_fixture.h"

namespace rs::test {
namespace {

class MatchResultTest : public MatchFlowTest {
 protected:
  // Raises the defeat event directly; the fighter's health is not touched and the fighter stays in
  // the scene.
  void defeat(Object* fighter) { EnemyActions::OnUnitDestroy.raise(ObjectRef(fighter)); }
};

TEST_F(MatchResultTest, TheStartRecordsTheScreenAndTheModeAndShowsTheHud) {
  const std::pair<GameMode, const char*> cases[] = {
      {GameMode::OneOnOne, "Progression_Normal:GamePlay_Screen:One_On_One:_Started"},
      {GameMode::tagTeam, "Progression_Normal:GamePlay_Screen:Tag_Team:_Started"},
      {GameMode::RoyalRumble, "Progression_Normal:GamePlay_Screen:Royal_Rumble:_Started"}};
  for (auto [mode, started] : cases) {
    SCOPED_TRACE(started);
    events.clear();
    restartGame();
    playMode(mode);
    // An odd time scale left over from before, so the 1 checked below proves that the start resets
    // it.
    world.setTimeScale(0.5);
    startMatch();
    EXPECT_EQ(eventNames(), (Names{"UI_Navigation:Gameplay_Screen:Screen_Opened", started}));
    // The start event carries an explicit value of 0, which differs from having no value.
    EXPECT_EQ(events[1].second, std::optional<float>(0.0f));
    EXPECT_EQ(shown(), Names{"HUD"});
    EXPECT_EQ(world.timeScale(), 1);
  }
}

TEST_F(MatchResultTest, EachModesWinRule) {
  struct Case {
    GameMode mode;
    int opponentsInScene;
    bool wins;
  };
  // In Royal Rumble a defeated opponent not yet removed still counts as present.
  const Case cases[] = {{GameMode::OneOnOne, 1, true},
                        {GameMode::tagTeam, 2, true},
                        {GameMode::RoyalRumble, 1, true},
                        {GameMode::RoyalRumble, 2, false},
                        {GameMode::RoyalRumble, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.mode)) + " with " + std::to_string(c.opponentsInScene));
    restartGame();
    resetProcessState();
    // The mode is chosen after the reset, since the reset clears the process-wide game data.
    playMode(c.mode);
    startMatch();
    Object* beaten = opponent();
    // Counting starts at 1 because the beaten opponent is already one of those present. With 2 in
    // Royal Rumble, one other remains and the defeat does not win.
    for (int i = 1; i < c.opponentsInScene; ++i) opponent();
    defeat(beaten);
    EXPECT_EQ(manager->celebrating(), c.wins);
    // Past the three seconds, so a win has reached its result and stopped time, while a defeat
    // that wins nothing leaves the fight running.
    play(3.1);
    EXPECT_EQ(manager->isShown("RateUs"), c.wins);
    EXPECT_EQ(world.timeScale(), c.wins ? 0 : 1);
  }
}

TEST_F(MatchResultTest, TheCelebrationShowsTheHudAloneForThreeSecondsThenTheResult) {
  playMode(GameMode::OneOnOne);
  startMatch();
  // Opened so that the celebration has something to hide besides the HUD.
  manager->ShowMenu("TouchScreenControls", false);
  defeat(opponent());
  EXPECT_EQ(shown(), Names{"HUD"});
  play(2.9);
  EXPECT_EQ(shown(), Names{"HUD"});
  EXPECT_EQ(world.timeScale(), 1);
  // 3.05 s after the defeat; at 2.9 s the HUD was still alone.
  play(0.15);
  EXPECT_EQ(shown(), Names{"RateUs"});
  EXPECT_EQ(world.timeScale(), 0);
  EXPECT_EQ(eventNames().back(), "Progression_Normal:GamePlay_Screen:One_On_One:_Completed");
}

TEST_F(MatchResultTest, ASecondDefeatDuringTheCelebrationStartsTheThreeSecondsAgain) {
  playMode(GameMode::tagTeam);
  startMatch();
  Object* first = opponent();
  Object* second = opponent();
  defeat(first);
  play(2);
  defeat(second);
  // 4.9 s after the first defeat but 2.9 s after the second. Had the first countdown kept running,
  // the celebration would have ended at 3 s.
  play(2.9);
  EXPECT_TRUE(manager->celebrating());
  play(0.15);
  EXPECT_TRUE(manager->isShown("RateUs"));
  int completed = 0;
  for (auto& name : eventNames()) completed += name.ends_with("_Completed");
  // Two defeats still make one completed match, so the superseded countdown must not report a
  // result.
  EXPECT_EQ(completed, 1);
}

TEST_F(MatchResultTest, TheWinnerInTheRingStrikesTheVictoryPoseExceptInRoyalRumble) {
  installSceneSystems();
  int celebrations = 0;
  for (GameMode mode : {GameMode::RoyalRumble, GameMode::OneOnOne}) {
    SCOPED_TRACE(int(mode));
    restartGame();
    installSceneSystems();
    resetProcessState();  // withdraws every hook's answer too
    MatchFlowLinks::celebrate.answer(this, [&celebrations] { ++celebrations; });
    Object* hero = makeBareFighter("Player");
    auto* animator = world.createObject("Rig", hero)->addComponent<AnimationStateMachine>();
    animator->controller = "controllers/Player.json";
    // The hook names the same fighter in both modes, so the mode alone decides whether the pose is
    // struck.
    MatchFlowLinks::fighterInRing.answer(this, [hero](GameMode) { return hero; });
    playMode(mode);
    startMatch();
    defeat(opponent());
    EXPECT_EQ(animator->IsTriggerSet("Victory"), mode != GameMode::RoyalRumble);
  }
  // The celebrate hook is called in both modes, Royal Rumble included; only the pose is left out
  // there.
  EXPECT_EQ(celebrations, 2);
  // The answers capture locals of this test, one of them by reference, so they must be gone before
  // it returns.
  MatchFlowLinks::fighterInRing.withdraw(this);
  MatchFlowLinks::celebrate.withdraw(this);
}

TEST_F(MatchResultTest, TheRatingPromptShowsOnceEverAlsoAfterARestartOfTheGame) {
  playMode(GameMode::OneOnOne);
  startMatch();
  manager->AfterCutSceneShowUi();
  EXPECT_EQ(shown(), Names{"RateUs"});
  // Leaves only what OnRateUS itself records for the search below.
  Records::clear();
  manager->OnRateUS();
  EXPECT_EQ(shown(), Names{"LevelComplete"});
  EXPECT_EQ(world.prefs().GetInt(game_keys::kRateUs), 1);
  const std::string opened = Records::since(0).dump();
  EXPECT_NE(opened.find("\"openURL\""), std::string::npos);
  EXPECT_NE(opened.find("https://"), std::string::npos);  // a desktop build's store page

  // The flag is kept in the preferences, which survive the restart, so the next win skips the
  // prompt.
  restartGame();
  startMatch();
  manager->AfterCutSceneShowUi();
  EXPECT_EQ(shown(), Names{"LevelComplete"});
}

TEST_F(MatchResultTest, LaterGoesToTheWinScreenWithoutRating) {
  startMatch();
  manager->AfterCutSceneShowUi();
  manager->OnRateUsLater();
  EXPECT_EQ(shown(), Names{"LevelComplete"});
  // Putting the rating off does not set the flag that OnRateUS stores.
  EXPECT_EQ(world.prefs().GetInt(game_keys::kRateUs), 0);
}

TEST_F(MatchResultTest, TheLossFreezesTimeOnTheGameOverScreen) {
  playMode(GameMode::RoyalRumble);
  startMatch();
  manager->ShowMenu("TouchScreenControls", false);
  // Going through the hook also proves that the manager answers it.
  MatchHooks::levelFail.call();  // as the player's death routine does
  EXPECT_EQ(shown(), Names{"GameOver"});
  EXPECT_EQ(world.timeScale(), 0);
  EXPECT_EQ(eventNames().back(), "Progression_Normal:GamePlay_Screen:Royal_Rumble:_Failed");
}

}  // namespace
}  // namespace rs::test
