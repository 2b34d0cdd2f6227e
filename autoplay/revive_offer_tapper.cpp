#include "autoplay/revive_offer_tapper.h"

#include <string>
#include <vector>

#include "combat/health_system.h"
#include "match/ui_manager.h"
#include "platform/ads/local_ad_client.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/ui_rect.h"

namespace rs {
namespace {

// The buttons a finger could press on the revive offer; empty while none is shown.
std::vector<Button*> offerButtons(World& world) {
  auto* screens = world.findComponent<UIManager>();
  if (!screens || static_cast<int>(screens->UIMenus.size()) <= HealthSystem::kReviveScreenIndex)
    return {};
  Object* offer = screens->UIMenus[HealthSystem::kReviveScreenIndex].UI_Object.get();
  if (!offer || !offer->activeInHierarchy()) return {};
  std::vector<Button*> buttons;
  for (Button* button : offer->getComponentsInChildren<Button>())
    if (button->interactable && button->isActiveAndEnabled() && button->getComponent<UiRect>())
      buttons.push_back(button);
  return buttons;
}

Button* wiredTo(const std::vector<Button*>& buttons, const std::string& operation) {
  for (Button* button : buttons)
    for (const ButtonCall& call : button->onClick)
      if (call.operation == operation) return button;
  return nullptr;
}

bool videoPlaying() {
  const LocalAdClient* client = LocalAdClient::installed();
  return client && client->playing();
}

}  // namespace

void ReviveOfferTapper::update(World& world) {
  const std::vector<Button*> buttons = offerButtons(world);
  if (buttons.empty() || videoPlaying()) {
    reset();
    return;
  }
  const double now = world.clock().realTime;
  if (shownSince_ < 0) shownSince_ = now;
  if (now - shownSince_ < kReadingSeconds) return;
  // The not-available notice has a close button of its own: no video now, so fight on.
  const bool noVideo = wiredTo(buttons, "ClosePanelNotAvailable") != nullptr;
  Button* decline = wiredTo(buttons, "OnDecline");
  Button* revive = wiredTo(buttons, "OnRevive");
  Button* button = (declines_ || noVideo) && decline ? decline : revive ? revive : buttons.front();
  // The canvas laid the button out at the start of this frame; the tap lands at the next.
  const Vec2 at = button->getComponent<UiRect>()->rect().centre();
  PointerInput::feed({kFinger, at, PointerSpace::Canvas, /*down=*/true, /*gone=*/false});
  PointerInput::feed({kFinger, at, PointerSpace::Canvas, /*down=*/false, /*gone=*/true});
  reset();
}

}  // namespace rs
