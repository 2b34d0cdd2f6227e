/*
 * Derives both banners from the current state on every frame, so neither needs an event to appear
 * or vanish.
 */
#include "match/match_banners.h"

#include "match/ui_manager.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

void MatchBanners::onStart() {
  startTime_ = world().time();
  // Sets the banners at once, with zero time elapsed.
  onFrame();
}

void MatchBanners::onFrame() {
  // Started at 12 with one second, it shows before 13 and is hidden from 13 on.
  if (Object* fight = fightBanner.get())
    fight->setActive(world().time() - startTime_ < fightSeconds);
  if (Object* ko = koBanner.get()) {
    const UIManager* screens = world().findComponent<UIManager>();
    ko->setActive(screens && screens->celebrating());
  }
}

namespace {

void registerMatchBanners() {
  registerComponent<MatchBanners>("MatchBanners")
      .field("fightBanner", &MatchBanners::fightBanner)
      .field("koBanner", &MatchBanners::koBanner)
      .field("fightSeconds", &MatchBanners::fightSeconds);
}

}  // namespace

RS_REGISTER_TYPES(registerMatchBanners);

}  // namespace rs
