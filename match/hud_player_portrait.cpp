/*
 * Applies the picked hero's picture to the HUD once, at start, and puts game time at normal speed.
 */
#include "match/hud_player_portrait.h"

#include "match/global_player_data.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"

namespace rs {

void HUDPlayerPortrait::onStart() {
  world().setTimeScale(1);
  // With no picture chosen, the image keeps the sprite it already has.
  Image* image = playerPortrait.get();
  if (image && !GlobalPlayerData::PlayerHUDPortrait.empty())
    image->sprite = GlobalPlayerData::PlayerHUDPortrait;
}

namespace {

void registerHudPlayerPortrait() {
  registerComponent<HUDPlayerPortrait>("HUDPlayerPortrait")
      .field("playerPortrait", &HUDPlayerPortrait::playerPortrait);
}

}  // namespace

RS_REGISTER_TYPES(registerHudPlayerPortrait);

}  // namespace rs
