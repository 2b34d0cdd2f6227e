// The ad wrapper: one live instance, consent passed on, one preparation at the default
// placement per initialise on the client's notification, and the start that skips consent.
#include <gtest/gtest.h>

#include <memory>

#include "app/game_types.h"
#include "platform/ads/local_ad_settings.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "services/ads_manager_wrapper.h"
#include "services/direct_start.h"
#include "tests/support/scripted_ad_client.h"

namespace rs::test {
namespace {

class AdsWrapperTest : public ::testing::Test {
 protected:
  // Registered once for the whole suite, before any test creates a world.
  static void SetUpTestSuite() { app::registerGameTypes(); }
  void SetUp() override {
    // The instance is static and outlives a test's world, so it is cleared before and after each
    // test to keep one test's wrapper from counting as the first in the next.
    AdsManagerWrapper::Instance = nullptr;
    dataDir = std::filesystem::temp_directory_path() /
              ("ringside_ads_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    WorldOptions options;
    options.dataDir = dataDir.string();
    world = std::make_unique<World>(options);
  }
  void TearDown() override {
    // The world goes first, so its components are destroyed while the client is still installed.
    // The data folder goes last, once no world uses it.
    world.reset();
    AdMediation::install(nullptr);
    AdsManagerWrapper::Instance = nullptr;
    std::filesystem::remove_all(dataDir);
  }

  AdsManagerWrapper* makeWrapper(const std::string& name = "AdsManager") {
    return world->createObject(name)->addComponent<AdsManagerWrapper>();
  }
  void frame() { world->runFrame(1.0 / 60.0); }

  std::filesystem::path dataDir;
  std::unique_ptr<World> world;
};

TEST_F(AdsWrapperTest, ASecondWrapperRemovesItselfAndTheFirstStays) {
  AdsManagerWrapper* first = makeWrapper();
  frame();
  ASSERT_EQ(AdsManagerWrapper::Instance.get(), first);
  makeWrapper("AdsManager from a reloaded scene");
  // The second wrapper is gone after this frame, and its whole object with it, not just the
  // component.
  frame();
  EXPECT_EQ(AdsManagerWrapper::Instance.get(), first);
  EXPECT_EQ(world->findObject("AdsManager from a reloaded scene"), nullptr);
  EXPECT_EQ(world->findComponents<AdsManagerWrapper>().size(), 1u);
}

TEST_F(AdsWrapperTest, EachInitialiseAddsOnePreparationAtTheDefaultPlacement) {
  ScriptedAdClient& client = installScriptedAdClient();
  AdsManagerWrapper* wrapper = makeWrapper();
  // Asking for an ad before initialize must reach no client.
  wrapper->LoadRewarded();
  EXPECT_TRUE(client.prepared.empty()) << "nothing before initialize";
  EXPECT_FALSE(wrapper->initSuccess);

  wrapper->initialize(true);
  EXPECT_TRUE(wrapper->initSuccess) << "at once, without waiting for the client";
  // The second call adds to the first instead of replacing it: both consents are passed on, and
  // the single notification below releases two preparations, hence 27 twice.
  wrapper->initialize(false);
  EXPECT_EQ(client.consents, (std::vector<bool>{true, false}));
  EXPECT_TRUE(client.prepared.empty()) << "the preparation waits for the notification";
  client.succeedInitialization();
  EXPECT_EQ(client.prepared, (std::vector<int>{27, 27}));
}

TEST_F(AdsWrapperTest, WithoutAClientInitialiseStillArmsTheWrapper) {
  // No client is installed in this test, so the wrapper has to become ready on its own.
  AdsManagerWrapper* wrapper = makeWrapper();
  wrapper->initialize(true);
  EXPECT_TRUE(wrapper->initSuccess);
  wrapper->LoadRewarded();  // nothing to ask; no crash
}

TEST_F(AdsWrapperTest, AStartInANamedSceneInitialisesWithTheStoredAnswer) {
  // Both answers run in the same world. The second round installs a new client but meets the
  // wrapper left by the first, so it also shows that starting again makes no second wrapper.
  for (int stored : {0, 1}) {
    ScriptedAdClient& client = installScriptedAdClient();
    // The stored number is the answer: 0 means no consent and 1 means consent.
    world->prefs().SetInt(kUserConsentKey, stored);
    startServicesAsAfterConsent(*world);
    AdsManagerWrapper* wrapper = AdsManagerWrapper::Instance.get();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(client.devices,
              std::vector<std::string>{LocalAdSettings::load(world->resources()).testDeviceId});
    EXPECT_EQ(client.consents, std::vector<bool>{stored != 0});
    // Exactly one preparation is expected in each round, so the initialisation of the first round
    // must not be counted again on the second client.
    client.succeedInitialization();
    EXPECT_EQ(client.prepared, std::vector<int>{27});
  }
  EXPECT_EQ(world->findComponents<AdsManagerWrapper>().size(), 1u) << "the same wrapper again";
}

}  // namespace
}  // namespace rs::test
