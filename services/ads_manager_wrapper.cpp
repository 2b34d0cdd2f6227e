/*
 * Forwards a consent answer to the ad mediation client and asks that client for a rewarded video
 * each time it reports successful initialisation. The path runs from initialize through the
 * client's notification to bindlogs and LoadRewarded. The static Instance is how a later duplicate
 * finds the first wrapper and destroys its own object.
 */
#include "services/ads_manager_wrapper.h"

#include "platform/ads/ad_mediation.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

void AdsManagerWrapper::onCreate() {
  if (AdsManagerWrapper* first = Instance.get(); first && first != this) {
    world().destroy(&object());
    return;
  }
  Instance = Ref<AdsManagerWrapper>(this);
  world().keepAcrossLoads(&object());
}

void AdsManagerWrapper::onDestroy() {
  // The subscribed lambda captures this, so it must be dropped before the wrapper goes away;
  // unsubscribing by owner does not depend on how often initialize ran.
  if (AdMediationClient* client = AdMediation::client())
    client->onInitializationSucceeded.unsubscribeOwner(this);
  // A duplicate being destroyed must not clear the reference to the first wrapper.
  if (Instance.get() == this) Instance = nullptr;
}

void AdsManagerWrapper::initialize(bool agree) {
  AdMediationClient* client = AdMediation::client();
  if (client) {
    client->initialize(agree);
    // Subscribed once per call on purpose: every answer adds a preparation.
    client->onInitializationSucceeded.subscribe(this, [this] { bindlogs(); });
  } else {
    logError("AdsManagerWrapper on " + object().name() + ": no ad mediation client to initialise");
  }
  initSuccess = true;
}

void AdsManagerWrapper::bindlogs() {
  LoadRewarded();
}

void AdsManagerWrapper::LoadRewarded() {
  if (!initSuccess) return;
  if (AdMediationClient* client = AdMediation::client())
    client->prepareRewardedVideo(AdPlacement::defaultPlacement);
}

namespace {

void registerAdsManagerWrapper() {
  registerComponent<AdsManagerWrapper>("AdsManagerWrapper")
      .field("initSuccess", &AdsManagerWrapper::initSuccess)
      .op("initialize", &AdsManagerWrapper::initialize)
      .op("bindlogs", &AdsManagerWrapper::bindlogs)
      .op("LoadRewarded", &AdsManagerWrapper::LoadRewarded);
}

}  // namespace

RS_REGISTER_TYPES(registerAdsManagerWrapper);

}  // namespace rs
