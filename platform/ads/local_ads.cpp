#include "platform/ads/local_ads.h"

#include <memory>

#include "platform/ads/local_ad_client.h"
#include "platform/ads/rewarded_video_panel.h"
#include "platform/core/engine_system.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace rs {
namespace {

class LocalAdsSystem final : public EngineSystem {
 public:
  LocalAdsSystem(World& world, const LocalAdClient* installed)
      : world_(world), installed_(installed) {}
  ~LocalAdsSystem() override {
    // The panel went with the world; a client left installed would show nothing.
    if (AdMediation::client() == installed_) AdMediation::install(nullptr);
  }

  // Ticks whichever local client is installed now (a test may have put another in its place).
  void onPlatformEvents() override {
    LocalAdClient* client = LocalAdClient::installed();
    if (client) client->update(world_.clock().realTime);
    RewardedVideoPanel* shown = panel_.get();
    if (!client || !client->playing()) {
      if (shown && shown->object().activeSelf()) shown->object().setActive(false);
      return;
    }
    if (!shown) shown = spawnPanel();
    if (shown) shown->present(client->secondsLeft(), client->playing()->length);
  }

 private:
  RewardedVideoPanel* spawnPanel() {
    if (panelFailed_) return nullptr;
    Object* root = world_.spawn(RewardedVideoPanel::kTemplate, {}, Quat::identity());
    RewardedVideoPanel* panel = root ? root->getComponent<RewardedVideoPanel>() : nullptr;
    if (!panel) {
      // The video still plays and ends on time; only its picture is missing.
      logError(std::string("ads: templates/") + RewardedVideoPanel::kTemplate +
               ".json gave no RewardedVideoPanel; the rewarded video plays unseen");
      if (root) world_.destroy(root);
      panelFailed_ = true;
      return nullptr;
    }
    world_.keepAcrossLoads(root);
    panel_ = Ref<RewardedVideoPanel>(panel);
    return panel;
  }

  World& world_;
  const LocalAdClient* installed_;  // compared, never read: it may be gone
  Ref<RewardedVideoPanel> panel_;
  bool panelFailed_ = false;
};

}  // namespace

void registerAdsTypes() {
  registerComponent<RewardedVideoPanel>("RewardedVideoPanel")
      .field("countdown", &RewardedVideoPanel::countdown)
      .field("progress", &RewardedVideoPanel::progress)
      .field("video", &RewardedVideoPanel::video)
      .op("Close", &RewardedVideoPanel::Close);
}

LocalAdClient* installLocalAds(World& world) {
  auto client = std::make_unique<LocalAdClient>(LocalAdSettings::load(world.resources()));
  LocalAdClient* installed = client.get();
  AdMediation::install(std::move(client));
  world.addSystem(std::make_unique<LocalAdsSystem>(world, installed));
  return installed;
}

}  // namespace rs
