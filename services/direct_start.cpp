/*
 * Registers the test device with the ad client before initialising the wrapper, and turns the
 * stored consent integer into a bool, so any non-zero value counts as yes. adsWrapper reuses the
 * live Instance or creates its object.
 */
#include "services/direct_start.h"

#include "platform/ads/ad_mediation.h"
#include "platform/ads/local_ad_settings.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "services/ads_manager_wrapper.h"

namespace rs {

void startServicesAsAfterConsent(World& world) {
  if (AdMediationClient* client = AdMediation::client())
    client->registerTestDevice(LocalAdSettings::load(world.resources()).testDeviceId);
  adsWrapper(world).initialize(world.prefs().GetInt(kUserConsentKey) != 0);
}

AdsManagerWrapper& adsWrapper(World& world) {
  if (AdsManagerWrapper* wrapper = AdsManagerWrapper::Instance.get()) return *wrapper;
  return *world.createObject("AdsManager")->addComponent<AdsManagerWrapper>();
}

}  // namespace rs
