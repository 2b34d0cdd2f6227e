// The leaderboard before a match: each time its screen is shown the panel fills its rows with
// made-up players drawn at random, without repetition, from the leaderboard asset. Rows are in
// draw order, not sorted. The rows come from the panel's first draws, so showing the screen
// again within one visit shows the same rows; a new visit of the scene draws afresh.
//
// Over its life the panel can draw each asset entry once. When the undrawn entries run out
// (a second showing with more rows than half the entries, or more rows than entries) it stops
// drawing, and rows it has nothing new for keep what they show.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frontend/player_leader_board_data.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class Text;
class Image;

// The panel's row widgets: row r is entry r of each list.
struct LeaderBoaderData {
  std::vector<Ref<Text>> name;
  std::vector<Ref<Text>> points;
  std::vector<Ref<Image>> country;
};

class LeaderBoardShowPanel : public Component {
 public:
  int totalNo = 10;          // rows to fill
  int totalDataLength = 40;  // asset entries to draw from: 0 .. totalDataLength - 1
  LeaderBoaderData leaderBoardData;
  std::string data = PlayerLeaderBoardData::kResourceName;  // the asset
  std::vector<int> usedValues;                              // indices drawn so far, in draw order

  void onEnable() override;

  // A draw from min .. max - 1 not yet in usedValues (not added to it); -1 when every value
  // of the range is used.
  int UniqueRandomInt(int min, int max);

 private:
  const PlayerLeaderBoardData* asset();
  int drawableLength();
  void fillRow(size_t row, size_t entry, const PlayerLeaderBoardData& players);
  std::optional<PlayerLeaderBoardData> loaded_;
  bool loadTried_ = false;
};

}  // namespace rs
