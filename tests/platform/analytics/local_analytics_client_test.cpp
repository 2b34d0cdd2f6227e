/*
 * Sends design events through the static Analytics calls and checks the two places they end up:
 * the in-process Records and the lines of analytics.jsonl in a scratch folder. Both the installed
 * client and the records are global, so SetUp clears the records and the folder, and TearDown
 * takes the client out before deleting the files. Each test installs its own client first, then
 * sends events, then compares.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/analytics/local_analytics_client.h"
#include "platform/core/records.h"

namespace rs {
namespace {

class LocalAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per process and test: ctest runs the tests side by side, and two processes'
    // fixtures can sit at the same address.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir = std::filesystem::temp_directory_path() /
          ("ringside_analytics_" + std::to_string(::getpid()) + "_" + test);
    // A run that was killed may have left a folder with the same process id and test name, and its
    // lines would be counted here.
    std::filesystem::remove_all(dir);
    Records::clear();
  }
  void TearDown() override {
    // The client is dropped before its folder is deleted, and so that it does not receive events
    // from the next test.
    Analytics::setClient(nullptr);
    std::filesystem::remove_all(dir);
  }
  // Reads the file afresh on every call. A missing file gives an empty list, while a line that is
  // not JSON throws and fails the test.
  std::vector<nlohmann::json> lines() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  std::filesystem::path dir;
};

TEST_F(LocalAnalyticsTest, EachEventIsARecordAndALineWithTheValueOnlyWhenGiven) {
  Analytics::setClient(std::make_unique<LocalAnalyticsClient>(dir));
  // An explicit 0.0 must still be written as a value; only the call without one may leave the key
  // out.
  Analytics::NewDesignEvent("UI_Navigation:Gameplay_Screen:Screen_Opened", 0.0f);
  Analytics::NewDesignEvent("RewardedVideo:Mode_Selection_Screen:Revive:VideoShown");
  const auto expected = std::vector<nlohmann::json>{
      {{"event", "UI_Navigation:Gameplay_Screen:Screen_Opened"}, {"value", 0.0}},
      {{"event", "RewardedVideo:Mode_Selection_Screen:Revive:VideoShown"}}};
  EXPECT_EQ(lines(), expected);
  std::vector<nlohmann::json> records;
  for (auto& r : Records::since(0))
    if (r["kind"] == "analytics") {
      // The kind and the frame belong to the record, not to the event, so they are removed before
      // comparing with the same list as the file's lines.
      r.erase("kind");
      r.erase("frame");
      records.push_back(r);
    }
  EXPECT_EQ(records, expected);
}

TEST_F(LocalAnalyticsTest, EventsAppendAcrossRunsAndAnotherClientTakesOverWithoutTheGame) {
  Analytics::setClient(std::make_unique<LocalAnalyticsClient>(dir));
  Analytics::NewDesignEvent("A:B", 1.5f);
  Analytics::setClient(std::make_unique<LocalAnalyticsClient>(dir));  // the next run
  Analytics::NewDesignEvent("A:C", 2.0f);
  EXPECT_EQ(lines().size(), 2u);

  // The counters are pointers to the test's locals because setClient takes ownership of the
  // client, which leaves the test no object to ask.
  struct Counting final : AnalyticsClient {
    int* started;
    int* sent;
    Counting(int* s, int* n) : started(s), sent(n) {}
    void Initialize() override { ++*started; }
    void NewDesignEvent(const std::string&, std::optional<float>) override { ++*sent; }
  };
  int started = 0, sent = 0;
  Analytics::setClient(std::make_unique<Counting>(&started, &sent));
  Analytics::NewDesignEvent("A:D");
  EXPECT_EQ(started, 1);
  EXPECT_EQ(sent, 1);
  // Still the two earlier lines: the replaced client no longer hears of events.
  EXPECT_EQ(lines().size(), 2u);
}

TEST_F(LocalAnalyticsTest, AnUnwritableFolderStillKeepsTheRecords) {
  std::filesystem::create_directories(dir.parent_path());
  // A plain file at the folder's path makes it impossible to create "data" beneath it, whatever
  // the user's permissions.
  std::ofstream(dir) << "a file where the folder should be";
  Analytics::setClient(std::make_unique<LocalAnalyticsClient>(dir / "data"));
  Analytics::NewDesignEvent("A:B", 0.0f);
  Analytics::NewDesignEvent("A:C", 0.0f);
  int analytics = 0;
  for (auto& r : Records::since(0)) analytics += r["kind"] == "analytics";
  EXPECT_EQ(analytics, 2);
  std::filesystem::remove(dir);
}

}  // namespace
}  // namespace rs
