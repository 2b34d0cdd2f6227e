#include "autoplay/revive_offer_tapper.h"

#include "combat/health_system.h"
#include "match/ui_manager.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/ui_rect.h"

namespace rs {
namespace {

// The first button a finger could press on the revive offer, or nullptr while none is shown.
Button* offerButton(World& world) {
  auto* screens = world.findComponent<UIManager>();
  if (!screens || static_cast<int>(screens->UIMenus.size()) <= HealthSystem::kReviveScreenIndex)
    return nullptr;
  Object* offer = screens->UIMenus[HealthSystem::kReviveScreenIndex].UI_Object.get();
  if (!offer || !offer->activeInHierarchy()) return nullptr;
  for (Button* button : offer->getComponentsInChildren<Button>())
    if (button->interactable && button->isActiveAndEnabled() && button->getComponent<UiRect>())
      return button;
  return nullptr;
}

}  // namespace

void ReviveOfferTapper::update(World& world) {
  Button* button = offerButton(world);
  if (!button) {
    reset();
    return;
  }
  const double now = world.clock().realTime;
  if (shownSince_ < 0) shownSince_ = now;
  if (now - shownSince_ < kReadingSeconds) return;
  // The canvas laid the button out at the start of this frame; the tap lands at the next.
  const Vec2 at = button->getComponent<UiRect>()->rect().centre();
  PointerInput::feed({kFinger, at, PointerSpace::Canvas, /*down=*/true, /*gone=*/false});
  PointerInput::feed({kFinger, at, PointerSpace::Canvas, /*down=*/false, /*gone=*/true});
  reset();
}

}  // namespace rs
