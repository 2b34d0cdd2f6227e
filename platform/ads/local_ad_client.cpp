#include "platform/ads/local_ad_client.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/records.h"

namespace rs {

LocalAdClient* LocalAdClient::installed() {
  return dynamic_cast<LocalAdClient*>(AdMediation::client());
}

void LocalAdClient::doRegisterTestDevice(const std::string&) {
  // The local client plays its own videos only; a test device changes nothing here.
}

void LocalAdClient::doInitialize(bool) {
  // Consent decides what a real network may personalise; the local videos are the same.
  initializationsDue_.push_back(now_ + settings_.initDelaySeconds);
}

void LocalAdClient::doPrepareRewardedVideo(int placement) {
  // Already filling or filled: the earlier preparation stands.
  if (!fills_.contains(placement)) startFill(placement);
}

bool LocalAdClient::doIsRewardedVideoAvailable(int placement) {
  if (playing_ || !settings_.fill) return false;
  auto it = fills_.find(placement);
  return it != fills_.end() && !it->second.waitingForInit && it->second.readyAt <= now_;
}

void LocalAdClient::doShowRewardedVideo(int placement) {
  if (playing_) {
    log("ads: a rewarded video is already playing; placement " + std::to_string(placement) +
        " waits for none");
    return;
  }
  if (!doIsRewardedVideoAvailable(placement)) {
    log("ads: no rewarded video is ready at placement " + std::to_string(placement));
    return;
  }
  fills_.erase(placement);
  playing_ = Video{placement, now_, settings_.videoSeconds};
}

double LocalAdClient::secondsLeft() const {
  if (!playing_) return 0;
  return std::max(0.0, playing_->startedAt + playing_->length - now_);
}

void LocalAdClient::closeVideo() {
  if (playing_) finishVideo(/*watched=*/false);
}

void LocalAdClient::startFill(int placement) {
  fills_[placement] = Fill{!initialized_, now_ + settings_.fillDelaySeconds};
}

void LocalAdClient::finishVideo(bool watched) {
  const int placement = playing_->placement;
  playing_.reset();
  Records::add("ads", {{"call", "rewardedVideoClosed"},
                       {"placement", placement},
                       {"result", watched ? "watched" : "closed early"}});
  // Like a real network, the client fetches the placement's next video by itself.
  startFill(placement);
  if (watched) raiseRewardedVideoCompleted(placement);
}

void LocalAdClient::update(double now) {
  now_ = std::max(now_, now);
  // Notifications may call back into the client, so each is raised after the state it reports.
  const auto due = std::partition(initializationsDue_.begin(), initializationsDue_.end(),
                                  [this](double at) { return at > now_; });
  const auto ready = static_cast<size_t>(initializationsDue_.end() - due);
  initializationsDue_.erase(due, initializationsDue_.end());
  if (ready > 0 && !initialized_) {
    initialized_ = true;
    for (auto& [placement, fill] : fills_)
      if (fill.waitingForInit) fill = Fill{false, now_ + settings_.fillDelaySeconds};
  }
  for (size_t i = 0; i < ready; ++i) raiseInitializationSucceeded();
  if (playing_ && now_ >= playing_->startedAt + playing_->length) finishVideo(/*watched=*/true);
}

}  // namespace rs
