/*
 * Pairs every public operation with an "ads" record and the client's own virtual `do` method.
 * Notifications run the other way: a client calls a raise method, which records and then raises
 * the event.
 */
#include "platform/ads/ad_mediation.h"

#include <nlohmann/json.hpp>

#include "platform/core/records.h"

namespace rs {
namespace {

// A braced list of key and value pairs becomes a JSON object, so `call` can be added as one more
// key.
void record(const char* call, nlohmann::json details = nlohmann::json::object()) {
  details["call"] = call;
  Records::add("ads", std::move(details));
}

}  // namespace

void AdMediationClient::registerTestDevice(const std::string& deviceId) {
  record("registerTestDevice", {{"device", deviceId}});
  doRegisterTestDevice(deviceId);
}

void AdMediationClient::initialize(bool userConsent) {
  record("initialize", {{"consent", userConsent}});
  doInitialize(userConsent);
}

void AdMediationClient::prepareRewardedVideo(int placement) {
  record("prepareRewardedVideo", {{"placement", placement}});
  doPrepareRewardedVideo(placement);
}

bool AdMediationClient::isRewardedVideoAvailable(int placement) {
  const bool available = doIsRewardedVideoAvailable(placement);
  // Recorded after the query, unlike the other operations, because the record carries the answer.
  record("isRewardedVideoAvailable", {{"placement", placement}, {"result", available}});
  return available;
}

void AdMediationClient::showRewardedVideo(int placement) {
  record("showRewardedVideo", {{"placement", placement}});
  doShowRewardedVideo(placement);
}

void AdMediationClient::raiseInitializationSucceeded() {
  // Recorded first, so calls that subscribers make in response come later in the stream.
  record("initializationSucceeded");
  onInitializationSucceeded.raise();
}

void AdMediationClient::raiseRewardedVideoCompleted(int placement) {
  record("rewardedVideoCompleted", {{"placement", placement}});
  onRewardedVideoCompleted.raise(placement);
}

void AdMediation::install(std::unique_ptr<AdMediationClient> client) {
  // The previous client is destroyed here, so pointers obtained earlier from client() must not be
  // kept.
  client_ = std::move(client);
}

}  // namespace rs
