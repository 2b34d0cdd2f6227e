// The leaderboard panel: rows drawn from the made-up players without repetition, the same rows
// on a second showing, every entry once when the rows take them all, a draw that ends when the
// undrawn entries run out, and a broken asset that leaves the rows as they are. Also the asset
// the game ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "frontend/leader_board_show_panel.h"
#include "frontend/player_leader_board_data.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/frontend/selection_scene_fixture.h"

namespace rs::test {
namespace {

// Each draw test writes a made-up asset to the scratch folder, wires a hidden panel by hand and
// then shows it, which is when the panel draws. The indices it draws collect in usedValues. For
// the first showing, usedValues[r] is the entry in row r, so a test can work out each cell from
// the index alone. The last two tests use the shipped asset and the real selection scene instead.
class LeaderBoardTest : public SelectionTest {
 protected:
  // An asset of `count` players "P0".. with points 10 * i - 20 and flag "f<i>.png".
  void writeAsset(int count) {
    // Three parallel arrays: position i in each describes the same player. Entry 0 has -20 points,
    // entry 2 has 0 and entry 3 has 10, so a small asset covers both signs.
    Json j = {{"name", Json::array()}, {"country", Json::array()}, {"points", Json::array()}};
    for (int i = 0; i < count; ++i) {
      j["name"].push_back("P" + std::to_string(i));
      j["country"].push_back("f" + std::to_string(i) + ".png");
      j["points"].push_back(10 * i - 20);
    }
    scratch.write("settings/Players.json", j.dump());
  }

  // A hidden panel of `rows` rows over the asset, drawing from `length` entries.
  LeaderBoardShowPanel* makePanel(int rows, int length) {
    Object* screen = world.createObject("LeaderBoard");
    // Hidden before the component is added, so the row counts, the asset name and the cells are
    // all in place before the first showing.
    screen->setActive(false);
    auto* panel = screen->addComponent<LeaderBoardShowPanel>();
    panel->totalNo = rows;
    panel->totalDataLength = length;
    panel->data = "settings/Players.json";
    for (int r = 0; r < rows; ++r) {
      Object* row = world.createObject("Row" + std::to_string(r), screen);
      // The three cell lists grow together, so index r names the same row in each.
      panel->leaderBoardData.name.emplace_back(
          world.createObject("Name", row)->addComponent<Text>());
      panel->leaderBoardData.points.emplace_back(
          world.createObject("Points", row)->addComponent<Text>());
      panel->leaderBoardData.country.emplace_back(
          world.createObject("Flag", row)->addComponent<Image>());
    }
    return panel;
  }

  // One whole showing. No frame runs in between, so whatever the tests expect must happen during
  // activation itself. Ending hidden makes the next call a fresh activation.
  void show(LeaderBoardShowPanel* panel) {
    panel->object().setActive(true);
    panel->object().setActive(false);
  }

  static std::vector<std::string> rowNames(const LeaderBoardShowPanel& panel) {
    std::vector<std::string> out;
    for (const Ref<Text>& cell : panel.leaderBoardData.name) out.push_back(cell->text);
    return out;
  }
};

TEST_F(LeaderBoardTest, RowsAreDistinctEntriesWithTheirPointsAndFlagAndStayOnASecondShowing) {
  writeAsset(40);
  LeaderBoardShowPanel* panel = makePanel(10, 40);
  show(panel);
  // Fatal on a mismatch, because the loop below indexes usedValues from 0 to 9.
  ASSERT_EQ(panel->usedValues.size(), 10u);
  const std::set<int> distinct(panel->usedValues.begin(), panel->usedValues.end());
  EXPECT_EQ(distinct.size(), 10u);
  for (size_t r = 0; r < 10; ++r) {
    const int i = panel->usedValues[r];
    EXPECT_EQ(panel->leaderBoardData.name[r]->text, "P" + std::to_string(i));
    EXPECT_EQ(panel->leaderBoardData.points[r]->text, std::to_string(10 * i - 20));
    EXPECT_EQ(panel->leaderBoardData.country[r]->sprite, "f" + std::to_string(i) + ".png");
  }
  const std::vector<std::string> first = rowNames(*panel);
  show(panel);
  EXPECT_EQ(rowNames(*panel), first);
  // The second showing still draws ten more indices although the rows keep their text: 10 + 10 =
  // 20, with none repeated across the two showings.
  EXPECT_EQ(panel->usedValues.size(), 20u);
  const std::set<int> all(panel->usedValues.begin(), panel->usedValues.end());
  EXPECT_EQ(all.size(), 20u);
}

TEST_F(LeaderBoardTest, AsManyRowsAsEntriesShowEveryEntryOnceWithNegativePointsSigned) {
  writeAsset(12);
  LeaderBoardShowPanel* panel = makePanel(12, 12);
  show(panel);
  // Sorts a copy, because the original order tells which row holds which entry and is needed
  // below.
  std::vector<int> drawn = panel->usedValues;
  std::sort(drawn.begin(), drawn.end());
  std::vector<int> every(12);
  for (int i = 0; i < 12; ++i) every[size_t(i)] = i;
  EXPECT_EQ(drawn, every);
  // Entry 0 is worth 10 * 0 - 20 = -20, and its position in usedValues is the row to read.
  const auto zero = std::find(panel->usedValues.begin(), panel->usedValues.end(), 0);
  EXPECT_EQ(panel->leaderBoardData.points[size_t(zero - panel->usedValues.begin())]->text, "-20");
}

TEST_F(LeaderBoardTest, WhenTheUndrawnEntriesRunOutTheDrawEndsAndRowsKeepWhatTheyShow) {
  writeAsset(10);
  // The drawn counts are running totals. With 6 rows over 10 entries the first showing takes 6 and
  // the second finds only 4 left, ending at 10. With 12 rows the first showing already stops at 10
  // and the second adds nothing.
  struct Case {
    int rows, length;
    size_t drawnFirst, drawnSecond;
  };
  // A second showing of more than half the entries, and more rows than entries.
  for (const Case c : {Case{6, 10, 6, 10}, Case{12, 10, 10, 10}}) {
    LeaderBoardShowPanel* panel = makePanel(c.rows, c.length);
    show(panel);
    EXPECT_EQ(panel->usedValues.size(), c.drawnFirst);
    const std::vector<std::string> first = rowNames(*panel);
    show(panel);
    EXPECT_EQ(panel->usedValues.size(), c.drawnSecond);
    EXPECT_EQ(rowNames(*panel), first);
    // With all the indices used up, the draw answers -1, which is no valid index.
    EXPECT_EQ(panel->UniqueRandomInt(0, c.length), -1);
    // Both cases share one world, so the first screen goes before the second is built.
    world.destroy(&panel->object());
  }
}

TEST_F(LeaderBoardTest, AMissingOrBrokenAssetIsOneErrorNamingTheFileAndTheRowsStay) {
  LogCapture log;
  // The arrays have equal lengths and the file parses, so the fault lies in the type: points holds
  // a string instead of a number.
  scratch.write("settings/Broken.json", R"({"name":["A"],"country":["a.png"],"points":["x"]})");
  for (const char* asset : {"settings/Missing.json", "settings/Broken.json"}) {
    LeaderBoardShowPanel* panel = makePanel(3, 3);
    panel->data = asset;
    // Marks the cell first, so a row left alone can be told from one that was blanked.
    panel->leaderBoardData.name[0]->text = "kept";
    show(panel);
    EXPECT_TRUE(panel->usedValues.empty());
    EXPECT_EQ(panel->leaderBoardData.name[0]->text, "kept");
    EXPECT_TRUE(log.containsSubstring(asset)) << asset;
  }
}

TEST_F(LeaderBoardTest, TheShippedAssetHoldsFortyOrMorePlayersWithFlagPictures) {
  auto shipped = PlayerLeaderBoardData::load(world, PlayerLeaderBoardData::kResourceName);
  ASSERT_TRUE(shipped);
  EXPECT_GE(shipped->entries(), 40u);
  EXPECT_EQ(shipped->name.size(), shipped->points.size());
  EXPECT_EQ(shipped->name.size(), shipped->country.size());
  // A set drops duplicates, so equal sizes mean that no player is listed twice.
  const std::set<std::string> names(shipped->name.begin(), shipped->name.end());
  EXPECT_EQ(names.size(), shipped->name.size());
  for (const std::string& flag : shipped->country) EXPECT_TRUE(world.resources().exists(flag));
}

TEST_F(LeaderBoardTest, TheSelectionScenesLeaderBoardFillsItsRowsWhenShown) {
  // Royal Rumble reaches the leaderboard one frame after the hero pick, with no opponent to choose
  // and no Vs wait.
  open(GameMode::RoyalRumble);
  hero->OnSelectPlayer();
  frames(1);
  auto* panel = world.findComponent<LeaderBoardShowPanel>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->usedValues.size(), static_cast<size_t>(panel->totalNo));
  for (const Ref<Text>& cell : panel->leaderBoardData.name) EXPECT_FALSE(cell->text.empty());
}

}  // namespace
}  // namespace rs::test
