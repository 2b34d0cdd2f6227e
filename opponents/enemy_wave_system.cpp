/*
 * Takes a scene through its waves, one list of opponents at a time. Creation hides everyone, then
 * start-up fills the first wave and releases it. From there OnUnitDestroy drives the course: each
 * report shortens the current wave's list, and an empty list advances currentWave. That step only
 * opens the way; the next opponents stay hidden until StartNewWave() is called. When no wave has
 * anyone left, a routine plays the ending in timed steps.
 */
#include "opponents/enemy_wave_system.h"

#include <algorithm>

#include "combat/match_hooks.h"
#include "opponents/area_collider_trigger.h"
#include "opponents/enemy_actions.h"
#include "opponents/enemy_manager.h"
#include "opponents/hand_pointer.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/physics/shape_colliders.h"

namespace rs {

// Null for an index outside the list, such as currentWave after the last wave; callers rely on
// that instead of checking bounds.
EnemyWave* EnemyWaveSystem::wave(int index) {
  if (index < 0 || index >= static_cast<int>(EnemyWaves.size())) return nullptr;
  return &EnemyWaves[index];
}

// Done at creation, ahead of start-up, because opponents register with EnemyManager in their
// start-up and later waves must not register yet.
void EnemyWaveSystem::onCreate() {
  if (enabled()) DisableAllEnemies();
}

void EnemyWaveSystem::onEnable() {
  EnemyActions::OnUnitDestroy.subscribe(this, &EnemyWaveSystem::onUnitDestroy);
}

// Pairs with onEnable(): the event holds a pointer to this component, which must not stay
// subscribed once it is gone.
void EnemyWaveSystem::onDisable() {
  EnemyActions::OnUnitDestroy.unsubscribe(this, &EnemyWaveSystem::onUnitDestroy);
}

void EnemyWaveSystem::onStart() {
  currentWave = 0;
  // Must come before the release, which activates whatever the first wave's list holds at that
  // moment.
  SetEnemy();
  StartNewWave();
}

void EnemyWaveSystem::DisableAllEnemies() {
  for (EnemyWave& w : EnemyWaves) {
    // Vanished entries go first: the loop below uses each reference unchecked, and an entry that
    // is never reported destroyed would keep its wave from completing.
    std::erase_if(w.EnemyList, [](const ObjectRef& e) { return !e.get(); });
    for (const ObjectRef& e : w.EnemyList) e->setActive(false);
  }
}

void EnemyWaveSystem::SetEnemy() {
  EnemyWave* first = wave(currentWave);
  if (!first) return;
  const bool chosen = currentLevel >= 0 && currentLevel < static_cast<int>(levelSelect.size()) &&
                      levelSelect[currentLevel].enemy;
  if (!chosen) {
    log("EnemyWaveSystem on " + object().name() + ": levelSelect has no opponent for level " +
        std::to_string(currentLevel) + "; the first wave keeps its own opponents");
    return;
  }
  // Replaces the whole list. If the wave held A and B and the level's opponent is C, only C is
  // released and beating C clears the wave.
  first->EnemyList = {levelSelect[currentLevel].enemy};
}

void EnemyWaveSystem::StartNewWave() {
  if (HandPointer* pointer = world().findComponent<HandPointer>()) pointer->DeActivateHandPointer();
  if (EnemyWave* w = wave(currentWave))
    for (const ObjectRef& e : w->EnemyList)
      if (Object* o = e.get()) o->setActive(true);  // their start-up registers them
  callLater("SetEnemyTactics", kTacticsDelay);
}

// A member under this name gives callLater() something to call; the work is in the static
// function.
void EnemyWaveSystem::SetEnemyTactics() {
  EnemyManager::SetEnemyTactics();
}

// With waves {A, B} and {C}, losing A leaves B to beat; losing B sets currentWave to 1 and opens
// the next area; losing C sets it to 2 and ends the level. A later report finds no wave 2 and
// returns, so the ending starts once.
void EnemyWaveSystem::onUnitDestroy(ObjectRef g) {
  EnemyWave* w = wave(currentWave);
  if (!w) return;
  w->RemoveEnemyFromWave(g);
  if (!w->waveComplete()) return;
  ++currentWave;
  if (allWavesCompleted())
    LevelComplete();
  else
    UpdateAreaColliders();
}

// Looks at the lists, not at currentWave; with no waves at all it is true.
bool EnemyWaveSystem::allWavesCompleted() const {
  return std::all_of(EnemyWaves.begin(), EnemyWaves.end(),
                     [](const EnemyWave& w) { return w.waveComplete(); });
}

// Expects currentWave to be advanced already, so the cleared wave is the one before it.
void EnemyWaveSystem::UpdateAreaColliders() {
  // The cleared area's box stops being a wall and becomes the gate to the next area.
  if (EnemyWave* cleared = wave(currentWave - 1))
    if (BoxCollider* gate = cleared->AreaCollider.get()) {
      gate->setEnabled(true);
      gate->isTrigger = true;
      gate->object().addComponent<AreaColliderTrigger>()->waveSystem = this;
    }
  EnemyWave* next = wave(currentWave);
  BoxCollider* nextArea = next ? next->AreaCollider.get() : nullptr;
  if (nextArea) nextArea->object().setActive(true);
  // Passes null when the next wave has no box.
  MatchHooks::waveArea.call(nextArea);
  if (HandPointer* pointer = world().findComponent<HandPointer>()) pointer->ActivateHandPointer();
}

void EnemyWaveSystem::LevelComplete() {
  startRoutine("LevelComplete", levelCompleteRoutine());
}

// With the default times the waits add up to 1.5 + 1 + 2 = 4.5 seconds. The slow-motion wait is
// skipped when the hook returns false, the fade when there is no screen manager. Players are
// removed after the fade, and then comes either the menu or the named scene; an empty levelName
// loads nothing.
Routine EnemyWaveSystem::levelCompleteRoutine() {
  if (activateSlowMotionOnLastHit && HitFeedback::slowMotion.callOr(false, effectDuration))
    co_await Seconds{effectDuration};
  co_await Seconds{kPauseBeforeFade};

  ComponentRef screens = MatchHooks::screenManager.callOr(nullptr);
  if (screens) {
    MatchHooks::fadeOutScreens.callOr(false, kFadeDuration);
    co_await Seconds{kFadeDuration};
  }
  for (Object* player : world().findAllWithTag("Player")) world().destroy(player);

  if (!loadNewLevel) {
    if (screens) MatchHooks::showMenu.call(kLevelCompleteScreen, true);
  } else if (!levelName.empty()) {
    world().loadScene(levelName);
  }
}

namespace {

// StartNewWave() schedules "SetEnemyTactics" by name, so that string must match the one here.
void registerEnemyWaveSystem() {
  using W = EnemyWaveSystem;
  registerComponent<EnemyWaveSystem>("EnemyWaveSystem")
      .field<&W::MaxAttackers>()
      .field<&W::EnemyWaves>()
      .field<&W::currentWave>()
      .field<&W::activateSlowMotionOnLastHit>()
      .field<&W::effectDuration>()
      .field<&W::levelSelect>()
      .field<&W::currentLevel>()
      .field<&W::loadNewLevel>()
      .field<&W::levelName>()
      .op("DisableAllEnemies", &W::DisableAllEnemies)
      .op("SetEnemy", &W::SetEnemy)
      .op("StartNewWave", &W::StartNewWave)
      .op("SetEnemyTactics", &W::SetEnemyTactics)
      .op("onUnitDestroy", &W::onUnitDestroy)
      .op("allWavesCompleted", &W::allWavesCompleted)
      .op("UpdateAreaColliders", &W::UpdateAreaColliders)
      .op("LevelComplete", &W::LevelComplete);
}

}  // namespace

RS_REGISTER_TYPES(registerEnemyWaveSystem);

}  // namespace rs
