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
  AdsManagerWrapper* wrapper = AdsManagerWrapper::Instance.get();
  if (!wrapper) wrapper = world.createObject("AdsManager")->addComponent<AdsManagerWrapper>();
  wrapper->initialize(world.prefs().GetInt(kUserConsentKey) != 0);
}

}  // namespace rs
