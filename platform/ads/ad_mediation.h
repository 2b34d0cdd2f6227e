// platform/ads, the front door: the operations the game makes on an ad mediation client and
// the two notifications it listens to. A client for phone builds, the local one the game ships
// with and the tests' doubles all sit behind this one class, and the game reaches whichever is
// installed through the shared instance. Every call and every notification is an "ads" record
// on the records stream (`call`, and `placement`, `consent`, `result` as they apply), whatever
// client answers it.
#pragma once

#include <memory>
#include <string>

#include "platform/core/event.h"

namespace rs {

// Placement ids are the client's own numbers, passed with every video call.
namespace AdPlacement {
inline constexpr int onReward = 15;          // the revive's video: availability, show, preparation
inline constexpr int defaultPlacement = 27;  // prepared once the client's initialisation succeeds
}  // namespace AdPlacement

class AdMediationClient {
 public:
  virtual ~AdMediationClient() = default;

  void registerTestDevice(const std::string& deviceId);
  // Starts the client; it raises onInitializationSucceeded once it is ready.
  void initialize(bool userConsent);
  void prepareRewardedVideo(int placement);
  // True only when a video for `placement` can be shown now.
  bool isRewardedVideoAvailable(int placement);
  // Plays the video over the game; onRewardedVideoCompleted follows only when the user has
  // earned the reward.
  void showRewardedVideo(int placement);

  Event<> onInitializationSucceeded;
  Event<int> onRewardedVideoCompleted;  // carries the placement

 protected:
  virtual void doRegisterTestDevice(const std::string& deviceId) = 0;
  virtual void doInitialize(bool userConsent) = 0;
  virtual void doPrepareRewardedVideo(int placement) = 0;
  virtual bool doIsRewardedVideoAvailable(int placement) = 0;
  virtual void doShowRewardedVideo(int placement) = 0;

  // How a client raises its notifications, so that each is recorded too.
  void raiseInitializationSucceeded();
  void raiseRewardedVideoCompleted(int placement);
};

// The client's shared instance.
class AdMediation {
 public:
  // Replaces any earlier client (its subscribers go with it).
  static void install(std::unique_ptr<AdMediationClient> client);
  // nullptr until a client is installed.
  static AdMediationClient* client() { return client_.get(); }

 private:
  static inline std::unique_ptr<AdMediationClient> client_;
};

}  // namespace rs
