// The splash: each message for its full wait on game time, and the menu's load starting 6 s in.
#include <gtest/gtest.h>

#include "frontend/splash.h"
#include "platform/ui/text.h"
#include "tests/frontend/frontend_fixture.h"

namespace rs::test {
namespace {

using SplashTest = FrontendTest;

TEST_F(SplashTest, MessagesKeepTheirWaitsAndTheMenuLoadStartsAtSixSeconds) {
  world.setTimeScale(0);  // as a match may leave it
  load("Splash");
  const double started = world.clock().gameTime;
  const Text* message = world.findObject("UI/Background/Message")->getComponent<Text>();
  struct Moment {
    double at;  // seconds since the splash started
    const char* shows;
  };
  double now = 1.0 / 60;  // the first frame has run
  for (const Moment& m :
       {Moment{0.1, "AUDIENCE SETTLING IN"}, Moment{1.95, "AUDIENCE SETTLING IN"},
        Moment{2.05, "SUPER HEROES GETTING READY"}, Moment{3.95, "SUPER HEROES GETTING READY"},
        Moment{4.05, "FLEXING MUSCLES"}, Moment{5.95, "FLEXING MUSCLES"}}) {
    play(m.at - now);
    now = m.at;
    EXPECT_EQ(message->text, m.shows) << "at " << m.at << " s";
    EXPECT_FALSE(world.sceneLoadPending()) << "at " << m.at << " s";
  }
  for (int i = 0; i < 30 && !world.sceneLoadPending(); ++i) frames(1);
  ASSERT_TRUE(world.sceneLoadPending());
  EXPECT_NEAR(world.clock().gameTime - started, 6.0, 0.05);
  EXPECT_EQ(message->text, "FIGHT !");
  EXPECT_EQ(world.timeScale(), 1);
  play(0.2);
  EXPECT_EQ(world.sceneName(), "MainMenu") << "the load may finish before the last second";
}

}  // namespace
}  // namespace rs::test
