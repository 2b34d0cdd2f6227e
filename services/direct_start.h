// A start straight into a scene other than the first (--scene) skips the consent scene. This
// does what that scene does on a later launch, so the services are up as in a normal run: the
// test device is registered with the ad client, and the ad wrapper is made and initialised with
// the stored consent answer. (The analytics client is started with the engine systems, for
// every start.)
#pragma once

namespace rs {

class World;

// The persistent key holding the last consent answer (1 yes, 0 no).
inline constexpr const char* kUserConsentKey = "userConsent";

void startServicesAsAfterConsent(World& world);

class AdsManagerWrapper;
// The run's one ad wrapper, made when there is none yet.
AdsManagerWrapper& adsWrapper(World& world);

}  // namespace rs
