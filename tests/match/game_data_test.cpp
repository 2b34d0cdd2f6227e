// The game data the menus leave for the match: the surviving copy, the rating flag from the
// store, the mode it answers, and the command line's picks that stand in for the menus.
#include <gtest/gtest.h>

#include "combat/match_hooks.h"
#include "match/game_keys.h"
#include "tests/match/match_scene_fixture.h"

namespace rs::test {
namespace {

class GameDataTest : public MatchTest {};

// The scene alone does not decide who fights. Without a game data manager left by the menus or the
// command line, half a second of frames brings in no fighter.
TEST_F(GameDataTest, TheMatchSceneOnItsOwnSpawnsNobody) {
  std::string error;
  ASSERT_TRUE(world.loadSceneNow("TeamGame", &error)) << error;
  frames(30);
  EXPECT_TRUE(tagged("Player").empty());
  EXPECT_TRUE(tagged("Enemy").empty());
  // Without the game data the fighters' question about the mode gets the default.
  EXPECT_EQ(MatchHooks::gameMode.callOr(GameMode::RoyalRumble), GameMode::RoyalRumble);
}

TEST_F(GameDataTest, TheFirstCopySurvivesLoadsAndALaterOneIsNeverUsed) {
  Object* first = world.createObject("GameData");
  auto* data = first->addComponent<GlobalGameDataManager>();
  ASSERT_EQ(GlobalGameDataManager::loaded(), data);
  // These names and the mode mark the first copy, so the checks after the load can tell that its
  // contents survived as well as its address.
  data->listTagPlayers = {"Flash", "Thor"};
  GlobalGameDataManager::gameMode = GameMode::RoyalRumble;
  // The fallback differs from the mode just set, so this result can come only from the manager
  // answering the hook.
  EXPECT_EQ(MatchHooks::gameMode.callOr(GameMode::tagTeam), GameMode::RoyalRumble);

  Object* second = world.createObject("GameDataAgain");
  second->addComponent<GlobalGameDataManager>();
  // A reference is kept because the object is destroyed by the load. It then reads as empty, where
  // a plain pointer would dangle.
  const ObjectRef secondCopy = second->ref();
  std::string error;
  ASSERT_TRUE(world.loadSceneNow("Training", &error)) << error;
  frames(1);
  EXPECT_EQ(GlobalGameDataManager::loaded(), data);
  EXPECT_EQ(data->listTagPlayers, (std::vector<std::string>{"Flash", "Thor"}));
  EXPECT_FALSE(secondCopy);  // left behind with its scene
}

TEST_F(GameDataTest, TheRatingFlagComesFromTheStoredKeyAtEveryCreation) {
  Object* holder = world.createObject("GameData");
  holder->addComponent<GlobalGameDataManager>();
  EXPECT_FALSE(GlobalGameDataManager::RateUS());  // a fresh install
  world.prefs().SetInt(game_keys::kRateUs, 1);
  // The second manager never becomes the loaded one, yet creating it reads the stored key again.
  // The flag is static, so the new value is seen by everyone who asks.
  world.createObject("Again")->addComponent<GlobalGameDataManager>();
  EXPECT_TRUE(GlobalGameDataManager::RateUS());
  // The match flow reads and sets it through its link.
  GlobalGameDataManager::rateUs = false;
  // The fallback is the opposite of the flag, so false can come only from the link.
  EXPECT_FALSE(MatchFlowLinks::rated.callOr(true));
  MatchFlowLinks::markRated.call();
  EXPECT_TRUE(GlobalGameDataManager::RateUS());
}

// One set of command-line options and the message it should give. The options have the shape the
// command line leaves them in, with picks as lists of roster indices.
struct PickCase {
  const char* what;
  nlohmann::json options;
  const char* errorPart;  // empty: accepted
};

TEST_F(GameDataTest, CommandLinePicksAreCheckedAgainstTheModeAndTheRoster) {
  // The roster has 13 heroes, so 12 is the last index accepted and 13 the first refused. The Royal
  // Rumble case uses 12 to cover that edge.
  const PickCase cases[] = {
      {"One on One", {{"mode", "OneOnOne"}, {"playerPicks", {0}}, {"opponentPicks", {3}}}, ""},
      {"Royal Rumble", {{"mode", "RoyalRumble"}, {"playerPicks", {12}}}, ""},
      {"Tag Team", {{"mode", "tagTeam"}, {"playerPicks", {0, 5}}, {"opponentPicks", {3, 8}}}, ""},
      {"same hero twice",
       {{"mode", "tagTeam"}, {"playerPicks", {4, 4}}, {"opponentPicks", {3, 8}}},
       "names the same hero twice"},
      {"one Tag Team opponent",
       {{"mode", "tagTeam"}, {"playerPicks", {0, 1}}, {"opponentPicks", {3}}},
       "Tag Team needs --opponent N,N2"},
      {"index past the roster",
       {{"mode", "OneOnOne"}, {"playerPicks", {13}}, {"opponentPicks", {3}}},
       "--player 13 is not a roster index: the roster has 13 heroes, 0 to 12"},
      {"negative index",
       {{"mode", "OneOnOne"}, {"playerPicks", {0}}, {"opponentPicks", {-1}}},
       "--opponent -1 is not a roster index"},
      {"missing opponent",
       {{"mode", "OneOnOne"}, {"playerPicks", {0}}},
       "One on One needs --opponent N"},
      {"Rumble with an opponent",
       {{"mode", "RoyalRumble"}, {"playerPicks", {0}}, {"opponentPicks", {1}}},
       "Royal Rumble brings its own opponents"},
      {"unknown mode", {{"mode", "Survival"}, {"playerPicks", {0}}}, "--mode must be"},
  };
  for (const PickCase& c : cases) {
    // The cases share one world, and what an accepted case writes is still there for the next.
    // Only the returned message is judged, so the cases do not depend on their order.
    const std::string error = applyMatchChoices(world, c.options);
    // An empty part needs its own branch, because searching for an empty string succeeds in any
    // message and would let an unexpected error pass.
    if (std::string(c.errorPart).empty())
      EXPECT_EQ(error, "") << c.what;
    else
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.what << ": " << error;
  }
}

TEST_F(GameDataTest, TagTeamPicksBecomeTemplateNamesInPickOrder) {
  // Both pairs are given in descending order, so a list that was sorted on the way would fail.
  // Picks 6 and 0 must come out as Thor then Flash, and 12 and 10 as Cyborg then BatSpider.
  ASSERT_EQ(applyMatchChoices(
                world, {{"mode", "tagTeam"}, {"playerPicks", {6, 0}}, {"opponentPicks", {12, 10}}}),
            "");
  GlobalGameDataManager* data = GlobalGameDataManager::loaded();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(GlobalGameDataManager::gameMode, GameMode::tagTeam);
  EXPECT_EQ(data->listTagPlayers, (std::vector<std::string>{"Thor", "Flash"}));
  EXPECT_EQ(data->tagEnemies, (std::vector<std::string>{"Cyborg", "BatSpider"}));
  // Without a mode the command line leaves the game data alone.
  EXPECT_EQ(applyMatchChoices(world, {{"playerPicks", {99}}}), "");
}

}  // namespace
}  // namespace rs::test
