/*
 * Carries the revive offer from the button press to the running fight. OnRevive starts the video
 * together with a delayed routine, and both the client's completion event and that routine end in
 * Revive, which must therefore tolerate running twice. Revive and OnDecline look the fighter up at
 * the moment they run and share the world's time scale and the panel references, so each way out
 * of the offer has to close it and get time moving again. The subscription to the ad client lasts
 * from onEnable to onDisable.
 */
#include "match/revival_handler.h"

#include "combat/health_system.h"
#include "combat/match_hooks.h"
#include "combat/player_combat.h"
#include "match/game_tag_manager.h"
#include "match/ui_manager.h"
#include "opponents/enemy_ai.h"
#include "platform/ads/ad_mediation.h"
#include "platform/analytics/analytics.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {
namespace {

void setShown(const ObjectRef& ref, bool shown) {
  if (Object* o = ref.get()) o->setActive(shown);
}

// A null fighter, or one without PlayerCombat, counts as not dead, so callers can pass
// revivedFighter() unchecked.
bool isDeadFighter(const Object* fighter) {
  const PlayerCombat* combat = fighter ? fighter->getComponent<PlayerCombat>() : nullptr;
  return combat && combat->isDead;
}

}  // namespace

void RevivalHandler::onStart() {
  world().setTimeScale(1);
  if (AdMediationClient* client = AdMediation::client())
    client->prepareRewardedVideo(AdPlacement::onReward);
  else
    log("RevivalHandler on " + object().name() + ": no ad client; the offer has no videos");
}

void RevivalHandler::onEnable() {
  // The client is remembered so that onDisable can tell whether it is still the current one before
  // touching it.
  subscribedTo_ = AdMediation::client();
  if (subscribedTo_)
    subscribedTo_->onRewardedVideoCompleted.subscribe(this, [this](int p) { Revive(p); });
}

void RevivalHandler::onDisable() {
  // A client replaced since then took its subscribers with it.
  if (subscribedTo_ && subscribedTo_ == AdMediation::client())
    subscribedTo_->onRewardedVideoCompleted.unsubscribeOwner(this);
  subscribedTo_ = nullptr;
}

void RevivalHandler::OnRevive() {
  AdMediationClient* client = AdMediation::client();
  if (client && client->isRewardedVideoAvailable(AdPlacement::onReward)) {
    client->showRewardedVideo(AdPlacement::onReward);
    startRoutine("RewardRoutine", RewardRoutine());
  } else {
    setShown(PanelNotAvailable, true);
  }
  Analytics::NewDesignEvent(kVideoShownEvent);
}

Routine RevivalHandler::RewardRoutine() {
  co_await Seconds{kRewardDelaySeconds};
  Revive(AdPlacement::onReward);
}

// Looked up anew on each call, because a tag swap changes which fighter is in the ring.
Object* RevivalHandler::revivedFighter() const {
  if (currentGameMode() == GameMode::tagTeam) {
    const GameTagManager* tags = GameTagManager::_instance();
    return tags ? tags->playerInRing() : nullptr;
  }
  return world().findWithTag("Player");
}

// A second run for the same video is harmless to the fighter. With 8 of 100 points the first run
// refills to 100 and raises onFighterRevived; half a second later 100 < 100 is false, so an unhurt
// fighter raises nothing.
void RevivalHandler::Revive(int) {
  if (Object* fighter = revivedFighter()) {
    SetTargetToEnemies(ObjectRef(fighter));
    bool broughtBack = false;
    if (auto* hp = fighter->getComponent<HealthSystem>()) {
      // Compared before the refill on the next line, which would make the test false every time.
      broughtBack = hp->CurrentHp < hp->MaxHp;
      hp->CurrentHp = hp->MaxHp;
      // The HUD bar would go on showing the nearly beaten fighter until its next hit.
      hp->SendUpdateEvent();
    }
    // The offer opens before the freezing hit's damage, so that hit may have killed: a watched
    // video that ended in a game over would cheat the player, so the death is undone.
    if (isDeadFighter(fighter)) {
      // isDeadFighter has already found a PlayerCombat, so the pointer needs no check here.
      fighter->getComponent<PlayerCombat>()->UndoDeath();
      broughtBack = true;
    }
    if (broughtBack) onFighterRevived.raise(ObjectRef(fighter));
  } else {
    logError("RevivalHandler on " + object().name() + ": no player's fighter to revive");
  }
  // From here on the steps run even when no fighter was found, so a failed lookup does not leave
  // the game frozen behind the offer.
  world().setTimeScale(1);
  setShown(Hud, true);
  setShown(Controls, true);
  Analytics::NewDesignEvent(kVideoCompletedEvent, 0.0f);
  hideOffer();
}

void RevivalHandler::SetTargetToEnemies(ObjectRef fighter) {
  // Overwrites the target of each EnemyAI the world finds, whatever it was aiming at before.
  for (EnemyAI* ai : world().findComponents<EnemyAI>()) ai->target = fighter;
}

void RevivalHandler::OnDecline() {
  if (isDeadFighter(revivedFighter())) {
    // The loss goes on: the death's own routine shows the game-over screen on game time.
    hideOffer();
    // Time must run again or the death's routine would never reach its end. Controls are left as
    // they are on this path.
    world().setTimeScale(1);
    setShown(Hud, true);
    return;
  }
  if (auto* screens = world().findComponent<UIManager>()) {
    screens->OnResume();
    return;
  }
  // Without a UIManager in the scene the handler closes the offer and restarts the fight itself.
  hideOffer();
  world().setTimeScale(1);
  setShown(Hud, true);
  setShown(Controls, true);
}

void RevivalHandler::ClosePanelNotAvailable() {
  setShown(PanelNotAvailable, false);
}

void RevivalHandler::hideOffer() {
  setShown(PanelNotAvailable, false);
  setShown(levelFailed, false);
}

namespace {

void registerRevivalHandler() {
  registerComponent<RevivalHandler>("RevivalHandler")
      .field("PanelNotAvailable", &RevivalHandler::PanelNotAvailable)
      .field("levelFailed", &RevivalHandler::levelFailed)
      .field("Hud", &RevivalHandler::Hud)
      .field("Controls", &RevivalHandler::Controls)
      .op("OnRevive", &RevivalHandler::OnRevive)
      .op("Revive", &RevivalHandler::Revive)
      .op("SetTargetToEnemies", &RevivalHandler::SetTargetToEnemies)
      .op("OnDecline", &RevivalHandler::OnDecline)
      .op("ClosePanelNotAvailable", &RevivalHandler::ClosePanelNotAvailable);
}

}  // namespace

RS_REGISTER_TYPES(registerRevivalHandler);

}  // namespace rs
