/*
 * Keeps the bot where the player's control is. Every frame looks up the current fighter, removes
 * bots found elsewhere, adds one if the fighter has none, and only then runs the tagger on that
 * fighter. A tag swap therefore needs no event: the next frame's lookup notices it.
 */
#include "autoplay/autoplay_installer.h"

#include "autoplay/autoplay_bot.h"
#include "autoplay/autoplay_options.h"
#include "autoplay/fight_summary.h"
#include "combat/player_combat.h"
#include "combat/unit_state.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

void AutoplayInstaller::onStart() {
  if (!autoplayRequested()) {
    setEnabled(false);
    return;
  }
  if (!getComponent<FightSummary>()) object().addComponent<FightSummary>();
}

// Prefers a fighter whose combat is active; failing that, the first one with no PlayerCombat at
// all. One whose combat is present but switched off is never returned, so two such partners give
// nullptr.
Object* AutoplayInstaller::fighterInRing() const {
  Object* standby = nullptr;
  for (Object* o : world().findAllWithTag("Player")) {
    if (!o->getComponent<UnitState>()) continue;
    // Of two tag partners only the one in the ring has its combat switched on.
    const auto* combat = o->getComponent<PlayerCombat>();
    if (combat && combat->isActiveAndEnabled()) return o;
    if (!combat && !standby) standby = o;
  }
  return standby;
}

void AutoplayInstaller::onFrame() {
  Object* fighter = fighterInRing();
  if (!fighter) return;
  bool placed = false;
  // Inactive bots are included, so one left on a switched-off partner is found as well.
  for (AutoplayBot* bot : world().findComponents<AutoplayBot>(/*includeInactive=*/true)) {
    if (&bot->object() == fighter)
      placed = true;
    else
      world().destroy(bot);  // two bots would fight over the same controls
  }
  if (!placed) fighter->addComponent<AutoplayBot>();
  tagger_.update(world(), *fighter);
}

namespace {

void registerAutoplayInstaller() {
  registerComponent<AutoplayInstaller>("AutoplayInstaller");
}

}  // namespace

RS_REGISTER_TYPES(registerAutoplayInstaller);

}  // namespace rs
