// An ad mediation client for tests that answers as the test says: availability per placement,
// a completion right after show when asked, and the initialisation notification on demand.
// It remembers every preparation and show.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/ads/ad_mediation.h"

namespace rs::test {

class ScriptedAdClient final : public AdMediationClient {
 public:
  std::set<int> available;     // placements that answer true
  bool completeOnShow = true;  // raise the completion right after show
  std::vector<int> prepared;   // every preparation, in order
  std::vector<int> shown;      // every show, in order
  std::vector<bool> consents;  // every initialise
  std::vector<std::string> devices;

  void succeedInitialization() { raiseInitializationSucceeded(); }
  void complete(int placement) { raiseRewardedVideoCompleted(placement); }

 protected:
  void doRegisterTestDevice(const std::string& id) override { devices.push_back(id); }
  void doInitialize(bool consent) override { consents.push_back(consent); }
  void doPrepareRewardedVideo(int placement) override { prepared.push_back(placement); }
  bool doIsRewardedVideoAvailable(int placement) override { return available.contains(placement); }
  void doShowRewardedVideo(int placement) override {
    shown.push_back(placement);
    if (completeOnShow) raiseRewardedVideoCompleted(placement);
  }
};

// Installs a fresh scripted client as the shared instance and returns it.
inline ScriptedAdClient& installScriptedAdClient() {
  auto client = std::make_unique<ScriptedAdClient>();
  ScriptedAdClient& ref = *client;
  AdMediation::install(std::move(client));
  return ref;
}

}  // namespace rs::test
