/*
 * Routes a key press and a pointer press to the same ButtonDown, which asks the tag manager for
 * the swap and does nothing when there is none.
 */
#include "match/tag_button_player.h"

#include "combat/match_hooks.h"
#include "match/game_tag_manager.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace rs {

void TagButtonPlayer::onEnable() {
  // With no game mode hook set the answer is Tag Team, so the button stays visible.
  if (MatchHooks::gameMode.callOr(GameMode::tagTeam) == GameMode::OneOnOne)
    object().setActive(false);
}

void TagButtonPlayer::onFrame() {
  if (world().timeScale() > 0 && Input::wentDown(TagKey)) ButtonDown();
}

void TagButtonPlayer::ButtonDown() {
  if (GameTagManager* manager = GameTagManager::_instance()) manager->TagChangePlayer();
}

bool TagButtonPlayer::onPointerDown(const PointerEvent&) {
  ButtonDown();
  return true;
}

namespace {

void registerTagButtonPlayer() {
  registerComponent<TagButtonPlayer>("TagButtonPlayer")
      .op("ButtonDown", &TagButtonPlayer::ButtonDown);
}

}  // namespace

RS_REGISTER_TYPES(registerTagButtonPlayer);

}  // namespace rs
