// The ad mediation client the game ships with. It shows no outside ads but behaves like a real
// client, on real time, so the revive plays out as it would on a phone: initialisation succeeds
// after a short delay; a prepared placement becomes available after the fill delay (or never,
// when the settings say no fill); a shown video plays for its length, raises the completion
// notification only when watched to the end, and the placement fills again afterwards. The
// picture of the playing video is the rewarded video panel (local_ads.h); this class keeps the
// clock and the states.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/ads/ad_mediation.h"
#include "platform/ads/local_ad_settings.h"

namespace rs {

class LocalAdClient final : public AdMediationClient {
 public:
  explicit LocalAdClient(LocalAdSettings settings) : settings_(std::move(settings)) {}

  // The installed client when it is a local one, else nullptr.
  static LocalAdClient* installed();

  // Brings the client to real time `now` (seconds): pending initialisations, fills, and the end
  // of the playing video, raising their notifications. Calls in between happen at the time of
  // the last update.
  void update(double now);

  struct Video {
    int placement = 0;
    double startedAt = 0;
    double length = 0;
  };
  // The video playing now, if any.
  const std::optional<Video>& playing() const { return playing_; }
  double secondsLeft() const;
  // The user closes the playing video before its end: no reward.
  void closeVideo();

  const LocalAdSettings& settings() const { return settings_; }
  bool initialized() const { return initialized_; }

 protected:
  void doRegisterTestDevice(const std::string& deviceId) override;
  void doInitialize(bool userConsent) override;
  void doPrepareRewardedVideo(int placement) override;
  bool doIsRewardedVideoAvailable(int placement) override;
  void doShowRewardedVideo(int placement) override;

 private:
  struct Fill {
    bool waitingForInit = false;  // prepared before the client was ready
    double readyAt = 0;
  };
  void startFill(int placement);
  void finishVideo(bool watched);

  LocalAdSettings settings_;
  double now_ = 0;
  bool initialized_ = false;
  std::vector<double> initializationsDue_;  // one notification per initialize call
  std::map<int, Fill> fills_;               // prepared placements, filled or filling
  std::optional<Video> playing_;
};

}  // namespace rs
