// The consent question: asked once on the first launch, the answer stored and handed to the ad
// wrapper, the next scene of the build 10 s after the answer is known; in other scenes the
// privacy button brings it back without a scene change.
#include <gtest/gtest.h>

#include "frontend/user_consent_manager.h"
#include "match/game_keys.h"
#include "tests/frontend/frontend_fixture.h"

namespace rs::test {
namespace {

using ConsentTest = FrontendTest;

TEST_F(ConsentTest, FirstLaunchAsksAndChangesNothingUntilAnswered) {
  load("Consent");
  EXPECT_TRUE(shown("UI/TermsPanel"));
  EXPECT_EQ(ads->devices.size(), 1u) << "the test device is registered at start";
  // Longer than the 10 s that follow an answer, so a countdown started without one would show up
  // as a scene change.
  play(15);
  EXPECT_EQ(world.sceneName(), "Consent");
  EXPECT_TRUE(consents.empty());
  EXPECT_TRUE(ads->consents.empty());
  // The key helper returns -1 for a missing key, which tells "never stored" apart from a stored 0.
  EXPECT_EQ(key(game_keys::kTermsShown), -1);
  EXPECT_FALSE(shown("UI/Background/WaitBar"));
}

TEST_F(ConsentTest, AnAnswerIsStoredHandedOnAndTheSplashFollowsTenSecondsLater) {
  struct Case {
    const char* button;
    bool yes;
  };
  for (const Case& c : {Case{"YesButton", true}, Case{"NoButton", false}}) {
    SCOPED_TRACE(c.button);
    launch();
    // The stored keys survive a launch, so without deleting them the second round would find the
    // first one's answer and show no question to click.
    world.prefs().DeleteKey(game_keys::kTermsShown);
    world.prefs().DeleteKey(game_keys::kUserConsent);
    load("Consent");
    click(std::string("UI/TermsPanel/Panel/") + c.button);
    EXPECT_EQ(key(game_keys::kUserConsent), c.yes ? 1 : 0);
    EXPECT_EQ(key(game_keys::kTermsShown), 1);
    // The launch emptied this list, so it must hold exactly one entry, the answer of this round.
    EXPECT_EQ(consents, std::vector<bool>{c.yes});
    EXPECT_FALSE(shown("UI/TermsPanel"));
    play(5);
    EXPECT_TRUE(shown("UI/Background/WaitBar")) << "the wait is shown, not a still screen";
    // Together with the 5 s above this makes 9.9 s, just short of the wait; the 0.15 s below
    // carries it to 10.05 s, just past it.
    play(4.9);
    EXPECT_EQ(world.sceneName(), "Consent");
    play(0.15);
    EXPECT_EQ(world.sceneName(), "Splash");
  }
}

TEST_F(ConsentTest, ALaunchAfterANoInitialisesWithFalseAndMovesOnWithoutAsking) {
  load("Consent");
  click("UI/TermsPanel/Panel/NoButton");
  // Starts the process state anew over the same data folder: the caught answers are gone, the
  // stored No is not.
  launch();
  load("Consent");
  EXPECT_FALSE(shown("UI/TermsPanel"));
  EXPECT_EQ(consents, std::vector<bool>{false});
  play(9.9);
  EXPECT_EQ(world.sceneName(), "Consent");
  play(0.15);
  EXPECT_EQ(world.sceneName(), "Splash");
}

TEST_F(ConsentTest, AnyNonZeroStoredValueCountsAsAnsweredAndAsYes) {
  // Neither value is one the buttons write, 0 or 1. A test for exactly 1 would ask again at 7 and
  // read -3 as a No.
  world.prefs().SetInt(game_keys::kTermsShown, 7);
  world.prefs().SetInt(game_keys::kUserConsent, -3);
  load("Consent");
  EXPECT_FALSE(shown("UI/TermsPanel"));
  EXPECT_EQ(consents, std::vector<bool>{true});
}

TEST_F(ConsentTest, ElsewhereThePrivacyButtonAsksAgainAndTheAnswerChangesNoScene) {
  // A No is stored beforehand, so the Yes clicked later has to overwrite a value and not merely
  // create one.
  world.prefs().SetInt(game_keys::kTermsShown, 1);
  world.prefs().SetInt(game_keys::kUserConsent, 0);
  load("MainMenu");
  EXPECT_TRUE(consents.empty()) << "the stored answer is read only in the first scene";
  EXPECT_TRUE(shown("UI/PrivacyButton"));
  EXPECT_FALSE(shown("UI/TermsPanel"));
  click("UI/PrivacyButton");
  frames(1);
  EXPECT_TRUE(shown("UI/TermsPanel"));
  EXPECT_FALSE(shown("UI/Title")) << "the question alone takes the keys";
  click("UI/TermsPanel/Panel/YesButton");
  frames(1);
  EXPECT_EQ(key(game_keys::kUserConsent), 1);
  EXPECT_EQ(consents, std::vector<bool>{true});
  EXPECT_TRUE(shown("UI/Title"));
  // Past the 10 s wait, which must not have been started by an answer given in this scene.
  play(11);
  EXPECT_EQ(world.sceneName(), "MainMenu");
}

TEST_F(ConsentTest, TheFirstSceneOfTheBuildLeadsThroughTheSplashToTheMenu) {
  ASSERT_GE(world.buildScenes().size(), 3u);
  EXPECT_EQ(world.buildScenes()[0], "Consent");
  EXPECT_EQ(world.buildScenes()[1], "Splash");
  load("Consent");
  click("UI/TermsPanel/Panel/YesButton");
  // Just over the 10 s wait, yet short enough that the splash is still showing; the 7.1 s below
  // then outlast the splash.
  play(10.1);
  ASSERT_EQ(world.sceneName(), "Splash");
  play(7.1);
  EXPECT_EQ(world.sceneName(), "MainMenu");
  EXPECT_TRUE(shown("UI/Title"));
}

}  // namespace
}  // namespace rs::test
