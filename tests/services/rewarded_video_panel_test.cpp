// The local client's video panel in a world: it comes up above every screen while a video
// plays, counts down on real time while the game clock stands still, and its close button ends
// the video without a reward.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/game_types.h"
#include "platform/ads/local_ad_client.h"
#include "platform/ads/local_ads.h"
#include "platform/ads/rewarded_video_panel.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_types.h"

namespace rs::test {
namespace {

class RewardedVideoPanelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { app::registerGameTypes(); }
  void SetUp() override {
    world = std::make_unique<World>();
    installUi(*world);
    client = installLocalAds(*world);
    client->onRewardedVideoCompleted.subscribe(this, [this](int p) { completed.push_back(p); });
    // A fight frozen by the revive offer: only real time moves.
    world->setTimeScale(0);
    client->initialize(true);
    client->prepareRewardedVideo(AdPlacement::onReward);
    // Waits out both delays, one after the other, on real time; the extra 0.1 s, about six frames,
    // keeps rounding from leaving the second one a frame short.
    runSeconds(client->settings().initDelaySeconds + client->settings().fillDelaySeconds + 0.1);
  }
  void TearDown() override { world.reset(); }

  // Feeds the world frames of 1/60 s until their sum reaches the length asked for, so 1 s takes
  // about sixty. It adds up its own steps because the game clock is stopped here and could not end
  // the loop.
  void runSeconds(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) world->runFrame(1.0 / 60.0);
  }
  RewardedVideoPanel* panel() const { return world->findComponent<RewardedVideoPanel>(); }

  std::unique_ptr<World> world;
  LocalAdClient* client = nullptr;
  std::vector<int> completed;
};

TEST_F(RewardedVideoPanelTest, CountsDownAboveEveryScreenWhileTheMatchIsFrozen) {
  ASSERT_TRUE(client->isRewardedVideoAvailable(AdPlacement::onReward));
  EXPECT_EQ(panel(), nullptr) << "no panel before a video";
  client->showRewardedVideo(AdPlacement::onReward);
  runSeconds(0.05);
  RewardedVideoPanel* shown = panel();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->countdown->text, "REWARD IN 5");
  int highest = 0;
  for (Canvas* c : world->findComponents<Canvas>()) highest = std::max(highest, c->sortOrder);
  EXPECT_EQ(shown->getComponent<Canvas>()->sortOrder, highest);
  runSeconds(2.5);
  // About 2.55 s have run since the show, which leaves roughly 2.45 s of a five-second video; the
  // count is rounded up, so it reads 3.
  EXPECT_EQ(shown->countdown->text, "REWARD IN 3");
  EXPECT_EQ(world->time(), 0) << "the game clock stood still";
  // Brings the total to about 5.15 s, just past the end of the video.
  runSeconds(2.6);
  EXPECT_EQ(completed, std::vector<int>{AdPlacement::onReward});
  EXPECT_EQ(panel(), nullptr) << "hidden once the video ends";
}

TEST_F(RewardedVideoPanelTest, TheCloseButtonEndsTheVideoWithoutAReward) {
  client->showRewardedVideo(AdPlacement::onReward);
  runSeconds(1);
  // The panel in the world is named as a copy, so the path is built with the world's own suffix.
  Object* close =
      world->findObject(std::string("RewardedVideo") + World::kCopySuffix + "/TopBar/CloseButton");
  ASSERT_NE(close, nullptr);
  close->getComponent<Button>()->Click();
  // Runs well past the five seconds after which the other test sees its reward, so a late
  // completion would be caught too.
  runSeconds(10);
  EXPECT_TRUE(completed.empty());
  EXPECT_FALSE(client->playing());
  EXPECT_EQ(panel(), nullptr);
}

}  // namespace
}  // namespace rs::test
