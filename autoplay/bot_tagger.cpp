#include "autoplay/bot_tagger.h"

#include "combat/health_system.h"
#include "combat/unit_state.h"
#include "match/game_tag_manager.h"
#include "match/tag_button_player.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/ui_rect.h"

namespace rs {
namespace {

float healthOf(const Object* o) {
  const auto* hp = o ? o->getComponent<HealthSystem>() : nullptr;
  return hp && hp->MaxHp > 0 ? static_cast<float>(hp->CurrentHp) / static_cast<float>(hp->MaxHp)
                             : 0;
}

bool standsFree(const Object& fighter) {
  const auto* state = fighter.getComponent<UnitState>();
  return state &&
         (state->currentState == UNITSTATE::IDLE || state->currentState == UNITSTATE::WALK);
}

// The tag button a thumb could press now, with its rect, or nullptr.
UiRect* tagButton(World& world) {
  for (TagButtonPlayer* button : world.findComponents<TagButtonPlayer>())
    if (button->isActiveAndEnabled())
      if (auto* rect = button->getComponent<UiRect>()) return rect;
  return nullptr;
}

}  // namespace

void BotTagger::update(World& world, const Object& fighter) {
  const GameTagManager* tags = GameTagManager::_instance();
  if (!tags || tags->player.size() < 2 || tags->playerInRing() != &fighter) return;
  if (world.timeScale() == 0 || world.time() - lastTag_ < kRest || !standsFree(fighter)) return;
  const Object* partner = tags->player[tags->currentPlayer > 0 ? 0 : 1].get();
  const float hurt = healthOf(&fighter);
  if (hurt > kHurt || healthOf(partner) < hurt + kFresher) return;
  UiRect* button = tagButton(world);
  if (!button) return;
  // The canvas laid the button out at the start of this frame; the tap lands at the next.
  const Vec2 at = button->rect().centre();
  PointerInput::feed({kFinger, at, PointerSpace::Canvas, /*down=*/true, /*gone=*/false});
  PointerInput::feed({kFinger, at, PointerSpace::Canvas, /*down=*/false, /*gone=*/true});
  lastTag_ = world.time();
}

}  // namespace rs
