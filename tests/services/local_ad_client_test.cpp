// The local ad client on real time: initialisation, fills, the video's end or early close,
// and the "ads" records of every call and notification.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ads/local_ad_client.h"
#include "platform/core/log.h"
#include "platform/core/records.h"

namespace rs::test {
namespace {

// The three delays differ, so a check at a given time can tell which one the client applied: ready
// after 1 second, filled after 2 more, and a video 5 seconds long.
LocalAdSettings quickSettings(bool fill = true) {
  LocalAdSettings s;
  s.fill = fill;
  s.initDelaySeconds = 1;
  s.fillDelaySeconds = 2;
  s.videoSeconds = 5;
  return s;
}

// The client as the shared instance, with counters on both notifications.
struct ClientUnderTest {
  explicit ClientUnderTest(LocalAdSettings settings) {
    // The plain pointer is taken before the move, because the mediation owns the client
    // afterwards. It is valid until the destructor uninstalls the client.
    auto owned = std::make_unique<LocalAdClient>(std::move(settings));
    client = owned.get();
    AdMediation::install(std::move(owned));
    client->onInitializationSucceeded.subscribe(this, [this] { ++initialisations; });
    client->onRewardedVideoCompleted.subscribe(this, [this](int p) { completed.push_back(p); });
    // Cleared last, so that the records hold only what the test itself causes.
    Records::clear();
  }
  // The callbacks capture this object, so the client is uninstalled before the counters they write
  // to are destroyed.
  ~ClientUnderTest() { AdMediation::install(nullptr); }

  // Reads everything since the clear, in order, and leaves out records of other kinds.
  std::vector<nlohmann::json> adsRecords() const {
    std::vector<nlohmann::json> out;
    for (const auto& r : Records::since(0))
      if (r["kind"] == "ads") out.push_back(r);
    return out;
  }

  LocalAdClient* client = nullptr;
  int initialisations = 0;
  std::vector<int> completed;
};

TEST(LocalAdClient, InitialisesFillsAndPlaysOnRealTime) {
  ClientUnderTest t(quickSettings());
  LocalAdClient& c = *t.client;
  // Sets the client's clock before initialize, so the one-second delay runs from 10 and readiness
  // is due at 11.
  c.update(10);
  c.initialize(true);
  c.prepareRewardedVideo(AdPlacement::onReward);  // before the client is ready: waits for it
  c.update(10.9);
  EXPECT_EQ(t.initialisations, 0);
  c.update(11);
  EXPECT_EQ(t.initialisations, 1);
  // The early request starts its two-second fill at readiness, 11, and not when it was made, so
  // the video is due at 13.
  c.update(12.9);
  EXPECT_FALSE(c.isRewardedVideoAvailable(AdPlacement::onReward)) << "fill starts at readiness";
  c.update(13);
  EXPECT_TRUE(c.isRewardedVideoAvailable(AdPlacement::onReward));
  EXPECT_FALSE(c.isRewardedVideoAvailable(AdPlacement::defaultPlacement)) << "never prepared";

  // Shown at 13 for 5 seconds, the video ends at 18, which leaves 2 seconds at time 16. Taking it
  // empties the placement at once, and the refill is due at 18 + 2 = 20.
  c.showRewardedVideo(AdPlacement::onReward);
  ASSERT_TRUE(c.playing());
  EXPECT_FALSE(c.isRewardedVideoAvailable(AdPlacement::onReward)) << "the video is taken";
  c.update(16);
  EXPECT_DOUBLE_EQ(c.secondsLeft(), 2);
  EXPECT_TRUE(t.completed.empty());
  c.update(18);
  EXPECT_FALSE(c.playing());
  EXPECT_EQ(t.completed, std::vector<int>{AdPlacement::onReward});
  // The placement fills again by itself after the video.
  c.update(19.9);
  EXPECT_FALSE(c.isRewardedVideoAvailable(AdPlacement::onReward));
  c.update(20);
  EXPECT_TRUE(c.isRewardedVideoAvailable(AdPlacement::onReward));
  c.update(30);
  EXPECT_EQ(t.completed.size(), 1u) << "one video, one reward";

  // The availability checks made by the test are records too, which is why they appear between the
  // other calls. The order also matters at the end: the video is reported closed before the reward
  // is reported.
  std::vector<std::string> calls;
  for (const auto& r : t.adsRecords()) calls.push_back(r["call"]);
  EXPECT_EQ(calls,
            (std::vector<std::string>{
                "initialize", "prepareRewardedVideo", "initializationSucceeded",
                "isRewardedVideoAvailable", "isRewardedVideoAvailable", "isRewardedVideoAvailable",
                "showRewardedVideo", "isRewardedVideoAvailable", "rewardedVideoClosed",
                "rewardedVideoCompleted", "isRewardedVideoAvailable", "isRewardedVideoAvailable"}));
  const auto records = t.adsRecords();
  EXPECT_EQ(records[0]["consent"], true);
  EXPECT_EQ(records[1]["placement"], 15);
  // Records 3 and 4 are the checks at 12.9 and 13, on either side of the fill.
  EXPECT_EQ(records[3]["result"], false);
  EXPECT_EQ(records[4]["result"], true);
  EXPECT_EQ(records[8]["result"], "watched");
  EXPECT_EQ(records[9]["placement"], 15);
}

TEST(LocalAdClient, ClosedEarlyGivesNoRewardAndRefills) {
  ClientUnderTest t(quickSettings());
  LocalAdClient& c = *t.client;
  // No update has run yet, so the clock starts at 0: ready at 1, filled at 3. Refusing consent
  // does not stop the video from being offered.
  c.initialize(false);
  c.update(1);
  c.prepareRewardedVideo(AdPlacement::onReward);
  c.update(3);
  c.showRewardedVideo(AdPlacement::onReward);
  c.update(4);
  // Closed after 1 of its 5 seconds. The jump to 20 passes both the time the video would have
  // ended, 8, and the refill, so a late reward would be caught.
  c.closeVideo();
  EXPECT_FALSE(c.playing());
  c.update(20);
  EXPECT_TRUE(t.completed.empty());
  EXPECT_TRUE(c.isRewardedVideoAvailable(AdPlacement::onReward));
  const auto records = t.adsRecords();
  const auto closed = std::find_if(records.begin(), records.end(), [](const auto& r) {
    return r["call"] == "rewardedVideoClosed";
  });
  ASSERT_NE(closed, records.end());
  EXPECT_EQ((*closed)["result"], "closed early");
}

TEST(LocalAdClient, WithoutFillNothingIsEverAvailableOrShown) {
  ClientUnderTest t(quickSettings(/*fill=*/false));
  LocalAdClient& c = *t.client;
  c.initialize(true);
  c.prepareRewardedVideo(AdPlacement::onReward);
  // Far beyond every delay in the settings, so the missing video is due to fill being off and not
  // to waiting.
  c.update(100);
  EXPECT_FALSE(c.isRewardedVideoAvailable(AdPlacement::onReward));
  LogCapture log;
  // Showing without a ready video logs the placement and starts nothing, so no reward can follow
  // later.
  c.showRewardedVideo(AdPlacement::onReward);
  EXPECT_FALSE(c.playing());
  EXPECT_TRUE(log.contains("ads: no rewarded video is ready at placement 15"));
  c.update(200);
  EXPECT_TRUE(t.completed.empty());
}

TEST(LocalAdClient, EveryInitialiseIsAnsweredOnce) {
  ClientUnderTest t(quickSettings());
  t.client->initialize(true);
  t.client->update(0.5);
  // The second call comes while the first is still pending and neither replaces nor delays it: the
  // answers are due at 0 + 1 = 1 and 0.5 + 1 = 1.5. The late update at 9 shows that neither is
  // repeated.
  t.client->initialize(false);
  t.client->update(1);
  EXPECT_EQ(t.initialisations, 1);
  t.client->update(1.5);
  EXPECT_EQ(t.initialisations, 2);
  t.client->update(9);
  EXPECT_EQ(t.initialisations, 2);
}

TEST(LocalAdSettings, BadFieldsKeepTheirDefaultsAndNameTheFile) {
  struct Case {
    std::string text;
    std::string error;  // a part of the one error line; empty: none
  };
  // The first text is valid and must log nothing. The others have one fault each: a wrong type, a
  // negative delay, a misspelled field name or broken JSON.
  const std::vector<Case> cases = {
      {R"({"fill":false,"videoSeconds":3,"testDeviceId":"dev-1"})", ""},
      {R"({"fill":"no"})", "AdClient.json: field \"fill\": \"no\" is not true or false"},
      {R"({"fillDelaySeconds":-1})", "field \"fillDelaySeconds\": -1 is not a number of seconds"},
      {R"({"videoSeconds":"long"})", "field \"videoSeconds\": \"long\""},
      {R"({"testDeviceId":7})", "field \"testDeviceId\": 7 is not a string"},
      {R"({"fil":true})", "AdClient.json: unknown field \"fil\""},
      {R"([1,2)", "AdClient.json: not a JSON object of ad client settings"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    const LocalAdSettings s = LocalAdSettings::parse(c.text, "settings/AdClient.json");
    if (c.error.empty()) {
      EXPECT_TRUE(log.lines().empty()) << c.text;
      EXPECT_FALSE(s.fill);
      EXPECT_EQ(s.videoSeconds, 3);
      EXPECT_EQ(s.testDeviceId, "dev-1");
      continue;
    }
    EXPECT_TRUE(log.containsSubstring(c.error)) << c.text;
    // Compared with a fresh object instead of written-out numbers, so the test still holds when a
    // default changes.
    const LocalAdSettings defaults;
    EXPECT_EQ(s.fill, defaults.fill) << c.text;
    EXPECT_EQ(s.fillDelaySeconds, defaults.fillDelaySeconds) << c.text;
    EXPECT_EQ(s.videoSeconds, defaults.videoSeconds) << c.text;
  }
}

}  // namespace
}  // namespace rs::test
