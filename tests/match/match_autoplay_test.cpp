// Whole matches of each mode, played headless by the bot as `ringside --headless --scene
// TeamGame --mode M ... --autoplay` plays them: each ends by its mode's rule and leaves its
// summary line, and the same seed gives the same line.
#include <gtest/gtest.h>

#include <string>

#include "tests/match/match_scene_fixture.h"

namespace rs::test {
namespace {

constexpr int kMatchFrames = 60 * 240;

class MatchAutoplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { app::registerGameTypes(); }

  static std::string play(uint64_t seed, nlohmann::json picks) {
    freshMatchProcess();
    picks["autoplay"] = true;
    picks["headless"] = true;
    launchOptions() = picks;
    const std::string dir = makeDataDir();
    World world(seeded(seed, dir));
    app::installEngineSystems(world, /*headless=*/true);
    installUi(world);
    EXPECT_EQ(applyMatchChoices(world, picks), "");
    std::string error;
    EXPECT_TRUE(world.loadSceneNow("TeamGame", &error)) << error;
    for (int f = 0; f < kMatchFrames && !world.platform().quitRequested(); ++f)
      runHeadlessFrame(world);
    std::filesystem::remove_all(dir);
    return runSummary();
  }
};

TEST_F(MatchAutoplayTest, EachModePlaysToItsEndAndSaysSo) {
  struct Case {
    nlohmann::json picks;
    const char* start;
    const char* end;  // what only that mode's line ends with
  };
  const Case cases[] = {
      {{{"mode", "OneOnOne"}, {"playerPicks", {0}}, {"opponentPicks", {3}}},
       "fight: OneOnOne, ",
       "knockdowns"},
      {{{"mode", "tagTeam"}, {"playerPicks", {0, 5}}, {"opponentPicks", {3, 8}}, {"botLevel", 1}},
       "fight: tagTeam, ",
       ", tags "},
      {{{"mode", "RoyalRumble"}, {"playerPicks", {2}}}, "fight: RoyalRumble, ", ", arrivals "},
  };
  for (const Case& c : cases) {
    const std::string line = play(1, c.picks);
    EXPECT_EQ(line.rfind(c.start, 0), 0u) << line;
    EXPECT_NE(line.find(c.end), std::string::npos) << line;
    EXPECT_EQ(line.find("none (time up)"), std::string::npos) << line;
  }
}

TEST_F(MatchAutoplayTest, TheSameSeedGivesTheSameTagTeamMatch) {
  const nlohmann::json picks = {
      {"mode", "tagTeam"}, {"playerPicks", {0, 5}}, {"opponentPicks", {3, 8}}, {"botLevel", 0}};
  const std::string first = play(3, picks);
  EXPECT_EQ(play(3, picks), first);
  // A hurt bot tags its partner in at this level.
  EXPECT_EQ(first.find(", tags 0-"), std::string::npos) << first;
}

}  // namespace
}  // namespace rs::test
