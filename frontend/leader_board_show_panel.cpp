/*
 * Turns asset entries into rows in two steps: onEnable appends unused random indices to
 * usedValues, then fills the rows from the front of that list. Since it only appends, row r keeps
 * the entry of draw r on later showings. The asset is loaded on first need; without it nothing is
 * drawn or changed.
 */
#include "frontend/leader_board_show_panel.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace rs {

const PlayerLeaderBoardData* LeaderBoardShowPanel::asset() {
  // Set before the load, so a failed load is remembered too and not tried again on the next
  // showing.
  if (!loadTried_) {
    loadTried_ = true;
    loaded_ = PlayerLeaderBoardData::load(world(), data);
  }
  return loaded_ ? &*loaded_ : nullptr;
}

// totalDataLength, cut to the entries the asset really holds.
int LeaderBoardShowPanel::drawableLength() {
  const PlayerLeaderBoardData* players = asset();
  if (!players) return 0;
  const int held = static_cast<int>(players->entries());
  if (totalDataLength > held)
    logOnce("LeaderBoardShowPanel on " + object().name() + ": totalDataLength " +
            std::to_string(totalDataLength) + " but " + data + " holds " + std::to_string(held) +
            " whole entries");
  // With totalDataLength 40 and 25 entries held this gives 25; a negative length gives 0, which
  // leaves nothing to draw.
  return std::clamp(totalDataLength, 0, held);
}

// Counting the free values first makes sure the retry loop has something to find. For 0 to 3 with
// 0 and 2 used, draws repeat until 1 comes up; an empty range gives -1 at once.
int LeaderBoardShowPanel::UniqueRandomInt(int min, int max) {
  int unused = 0;
  for (int v = min; v < max; ++v)
    if (std::find(usedValues.begin(), usedValues.end(), v) == usedValues.end()) ++unused;
  if (unused == 0) return -1;
  for (;;) {
    const int v = world().random().range(min, max);
    if (std::find(usedValues.begin(), usedValues.end(), v) == usedValues.end()) return v;
  }
}

void LeaderBoardShowPanel::onEnable() {
  const PlayerLeaderBoardData* players = asset();
  if (!players) return;
  const int length = drawableLength();
  for (int drawn = 0; drawn < totalNo; ++drawn) {
    const int index = UniqueRandomInt(0, length);
    if (index < 0) break;  // every entry is drawn: the rows keep what they show
    usedValues.push_back(index);
  }
  // Counts the draws of earlier showings too. The inner max keeps a negative totalNo from turning
  // into a huge size_t.
  const size_t rows = std::min(static_cast<size_t>(std::max(totalNo, 0)), usedValues.size());
  for (size_t r = 0; r < rows; ++r) fillRow(r, static_cast<size_t>(usedValues[r]), *players);
}

// Each list is checked on its own, so a short list or an empty reference skips just that cell.
void LeaderBoardShowPanel::fillRow(size_t row, size_t entry, const PlayerLeaderBoardData& players) {
  if (row < leaderBoardData.name.size())
    if (Text* cell = leaderBoardData.name[row].get()) cell->text = players.name[entry];
  if (row < leaderBoardData.points.size())
    if (Text* cell = leaderBoardData.points[row].get())
      cell->text = std::to_string(players.points[entry]);
  if (row < leaderBoardData.country.size())
    if (Image* cell = leaderBoardData.country[row].get()) cell->sprite = players.country[entry];
}

namespace {

void registerLeaderBoardShowPanel() {
  registerRecord<LeaderBoaderData>("LeaderBoaderData")
      .field("name", &LeaderBoaderData::name)
      .field("points", &LeaderBoaderData::points)
      .field("country", &LeaderBoaderData::country);
  registerComponent<LeaderBoardShowPanel>("LeaderBoardShowPanel")
      .field("totalNo", &LeaderBoardShowPanel::totalNo)
      .field("totalDataLength", &LeaderBoardShowPanel::totalDataLength)
      .field("leaderBoardData", &LeaderBoardShowPanel::leaderBoardData)
      .field("data", &LeaderBoardShowPanel::data)
      .field("usedValues", &LeaderBoardShowPanel::usedValues)
      .op("UniqueRandomInt", &LeaderBoardShowPanel::UniqueRandomInt);
}

}  // namespace

RS_REGISTER_TYPES(registerLeaderBoardShowPanel);

}  // namespace rs
