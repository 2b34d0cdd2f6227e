/*
 * Decides at start whether to ask for consent, reuse the stored answer or merely offer the privacy
 * button. A stored answer and a fresh one in the first scene both lead to the ad link and then to
 * scheduleNextScene, which records the start time and sets the delayed load. That start time,
 * waitStartedAt_, also guards against a second schedule and feeds nextSceneProgress.
 */
#include "frontend/user_consent_manager.h"

#include <algorithm>

#include "frontend/consent_links.h"
#include "match/game_keys.h"
#include "platform/ads/ad_mediation.h"
#include "platform/ads/local_ad_settings.h"
#include "platform/analytics/analytics.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {
namespace {

void show(const ObjectRef& ref, bool on) {
  if (Object* o = ref.get()) o->setActive(on);
}

}  // namespace

bool UserConsentManager::inFirstScene() const {
  return world().sceneIndex() == 0;
}

void UserConsentManager::onStart() {
  if (AdMediationClient* client = AdMediation::client()) {
    // An id set on the component wins over the one in the local ad settings.
    const std::string device = testDeviceId.empty()
                                   ? LocalAdSettings::load(world().resources()).testDeviceId
                                   : testDeviceId;
    client->registerTestDevice(device);
  } else {
    logError("UserConsentManager on " + object().name() + ": no ad mediation client");
  }
  if (inFirstScene()) {
    const Prefs& prefs = world().prefs();
    // kTermsShown tells "never asked" from "answered no", since a kUserConsent of 0 could mean
    // either.
    if (prefs.GetInt(game_keys::kTermsShown) != 0) {
      userConsent = prefs.GetInt(game_keys::kUserConsent) != 0;
      ConsentLinks::initializeAds.call(userConsent);
      scheduleNextScene();
    } else {
      show(TermsPanel, true);
    }
  } else {
    show(Background, false);
    show(PrivacyButton, true);
  }
  if (AnalyticsClient* analytics = Analytics::client()) analytics->Initialize();
}

void UserConsentManager::OnClickYes() {
  answer(true);
}
void UserConsentManager::OnClickNo() {
  answer(false);
}

void UserConsentManager::answer(bool yes) {
  Prefs& prefs = world().prefs();
  prefs.SetInt(game_keys::kUserConsent, yes ? 1 : 0);
  // Marks the question as answered, so the next launch takes the stored branch in onStart.
  prefs.SetInt(game_keys::kTermsShown, 1);
  userConsent = yes;
  ConsentLinks::initializeAds.call(userConsent);
  show(TermsPanel, false);
  // Answered twice in the first scene, the scene still changes once.
  if (inFirstScene() && !waitStartedAt_) scheduleNextScene();
}

void UserConsentManager::scheduleNextScene() {
  waitStartedAt_ = world().clock().gameTime;
  // The string is the name under which LoadNextScene is registered as an op below; keep the two
  // alike.
  callLater("LoadNextScene", kNextSceneDelay);
}

void UserConsentManager::LoadNextScene() {
  world().loadScene(world().sceneIndex() + 1);
}

void UserConsentManager::OnClickPrivacy() {
  show(TermsPanel, true);
}

std::optional<float> UserConsentManager::nextSceneProgress() const {
  if (!waitStartedAt_) return std::nullopt;
  const double waited = world().clock().gameTime - *waitStartedAt_;
  // Waiting 2.5 of the 10 seconds gives 0.25. The start time is never cleared, so the value stays
  // at 1 once the delay has passed.
  return static_cast<float>(std::clamp(waited / kNextSceneDelay, 0.0, 1.0));
}

namespace {

void registerUserConsentManager() {
  registerComponent<UserConsentManager>("UserConsentManager")
      .field("TermsPanel", &UserConsentManager::TermsPanel)
      .field("PrivacyButton", &UserConsentManager::PrivacyButton)
      .field("Background", &UserConsentManager::Background)
      .field("testDeviceId", &UserConsentManager::testDeviceId)
      .field("userConsent", &UserConsentManager::userConsent)
      .op("OnClickYes", &UserConsentManager::OnClickYes)
      .op("OnClickNo", &UserConsentManager::OnClickNo)
      .op("LoadNextScene", &UserConsentManager::LoadNextScene)
      .op("OnClickPrivacy", &UserConsentManager::OnClickPrivacy);
}

}  // namespace

RS_REGISTER_TYPES(registerUserConsentManager);

}  // namespace rs
