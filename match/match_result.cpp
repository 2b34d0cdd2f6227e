// The end of a match: the win rule of each mode with the celebration and the result screens,
// the rating prompt, and the loss.
#include "combat/match_hooks.h"
#include "match/app_links.h"
#include "match/game_keys.h"
#include "match/match_events.h"
#include "match/match_flow_links.h"
#include "match/ui_manager.h"
#include "platform/animation/state_machine.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace rs {
namespace {

// Royal Rumble is won only when the defeated opponent is the last one in the scene; opponents
// beaten earlier and not yet removed still count.
bool winsTheMatch(GameMode mode, const World& world) {
  if (mode != GameMode::RoyalRumble) return true;
  return world.findAllWithTag("Enemy").size() == 1;
}

}  // namespace

bool UIManager::rated() {
  if (MatchFlowLinks::rated.answered()) return MatchFlowLinks::rated.callOr(false);
  World* w = World::current();
  return w && w->prefs().GetInt(game_keys::kRateUs) == 1;
}

void UIManager::LevelComplete(ObjectRef /*defeated*/) {
  if (!winRule) return;
  const GameMode current = mode();
  if (!winsTheMatch(current, world())) return;
  cancelCalls("AfterCutSceneShowUi");
  ShowMenu("HUD");
  MatchFlowLinks::celebrate.call();
  if (current != GameMode::RoyalRumble)
    if (Object* fighter = MatchFlowLinks::fighterInRing.callOr(nullptr, current))
      if (auto* animator = fighter->getComponentInChildren<AnimationStateMachine>())
        animator->SetTrigger("Victory");
  callLater("AfterCutSceneShowUi", kCelebrationSeconds);
}

void UIManager::AfterCutSceneShowUi() {
  ShowMenu(rated() ? "LevelComplete" : "RateUs");
  world().setTimeScale(0);
  match_events::record(mode(), match_events::Progress::Completed);
}

void UIManager::OnRateUS() {
  clickSound();
  MatchFlowLinks::markRated.call();
  if (std::optional<AppLinks> links = AppLinks::load(world()))
    world().platform().openURL(links->storePage);
  world().prefs().SetInt(game_keys::kRateUs, 1);
  OnRateUsLater();
}

void UIManager::OnRateUsLater() {
  clickSound();
  DisableAllScreens();
  ShowMenu("LevelComplete");
}

void UIManager::LevelFail() {
  DisableAllScreens();
  world().setTimeScale(0);
  ShowMenu("GameOver");
  match_events::record(mode(), match_events::Progress::Failed);
}

}  // namespace rs
