/*
 * Scores a fight from two sources that share the same maps and tally. Health and defeat events
 * count hits and mark beaten opponents, while a look at the tagged fighters each frame counts
 * knockdowns, and tag indexes are compared for swaps. The end is reached in onFrame, or inside the
 * defeat event when a game mode is being played. Either way finish() sets endTime_, which makes
 * over() true and stops the counting, so the first result stands.
 */
#include "autoplay/fight_summary.h"

#include "combat/health_system.h"
#include "combat/player_combat.h"
#include "combat/player_movement.h"
#include "combat/unit_state.h"
#include "match/game_tag_manager.h"
#include "match/global_game_data_manager.h"
#include "opponents/enemy_actions.h"
#include "opponents/enemy_wave_system.h"
#include "platform/core/launch_options.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {
namespace {

// A MaxHp of zero or less gives 0 instead of dividing by it; 30 of 120 gives 0.25.
float fractionOf(const HealthSystem& hp) {
  return hp.MaxHp > 0 ? static_cast<float>(hp.CurrentHp) / static_cast<float>(hp.MaxHp) : 0;
}

bool isPlayerFighter(const Object& o) {
  return o.compareTag("Player") && o.getComponent<UnitState>();
}

bool isOpponent(const Object& o) {
  return o.compareTag("Enemy") && o.getComponent<EnemyActions>();
}

std::string joinNames(const std::string& side, const std::string& names) {
  return names.empty() ? side : side + " (" + names + ")";
}

void appendName(std::string& names, const std::string& name) {
  if (name.empty()) return;
  if (!names.empty()) names += ", ";
  names += name;
}

}  // namespace

void FightSummary::onEnable() {
  HealthSystem::onHealthChange.subscribe(this, &FightSummary::HealthChanged);
  EnemyActions::OnUnitDestroy.subscribe(this, &FightSummary::OpponentDefeated);
}

void FightSummary::onDisable() {
  HealthSystem::onHealthChange.unsubscribe(this, &FightSummary::HealthChanged);
  EnemyActions::OnUnitDestroy.unsubscribe(this, &FightSummary::OpponentDefeated);
}

// match_ is filled only when both the global data and a tag manager are present; otherwise the
// plain rule of all opponents beaten applies. The line is published here so that one exists before
// the first onFrame.
void FightSummary::onStart() {
  startTime_ = world().time();
  if (GlobalGameDataManager::loaded() && GameTagManager::_instance())
    match_ = MatchTally{GlobalGameDataManager::gameMode};
  line_ = currentLine(kTimeUpWinner, 0);
  runSummary() = line_;
}

std::string FightSummary::currentLine(const std::string& winner, double seconds) const {
  return fightSummaryLine(tally_, winner, seconds, match_);
}

// Swaps are found by comparing this frame's indexes with the last ones, so an index going from 0
// to 1 counts one tag. It runs after lookAtFighters(), whose additions to opponents_ the arrivals
// count needs.
void FightSummary::countMatchEvents() {
  const GameTagManager* tags = GameTagManager::_instance();
  if (!match_ || !tags) return;
  if (tags->currentPlayer != playerInRing_) ++match_->playerTags;
  if (tags->currentEnemy != enemyInRing_) ++match_->opponentTags;
  playerInRing_ = tags->currentPlayer;
  enemyInRing_ = tags->currentEnemy;
  // Beaten opponents stay in opponents_, so three met in all gives two arrivals, however many are
  // still standing.
  if (match_->mode == GameMode::RoyalRumble)
    match_->arrivals = opponents_.empty() ? 0 : static_cast<int>(opponents_.size()) - 1;
}

// Reads match_ without checking it, so the caller must have made sure it is set.
bool FightSummary::matchWonBy(const Object& defeated) const {
  if (match_->mode != GameMode::RoyalRumble) return true;
  // The Rumble is won when the beaten opponent is the last one in the scene.
  const std::vector<Object*> left = world().findAllWithTag("Enemy");
  return left.size() == 1 && left.front() == &defeated;
}

void FightSummary::HealthChanged(float fraction, ObjectRef fighter) {
  Object* o = fighter.get();
  if (!o || over()) return;
  auto known = health_.find(o->id());
  if (known != health_.end() && fraction < known->second) {
    if (isOpponent(*o))
      ++tally_.playerHits;
    else if (isPlayerFighter(*o))
      ++tally_.opponentHits;
  }
  health_[o->id()] = fraction;
}

// The entry is made here if the per-frame look has not met this opponent yet. If the player is
// already beaten, no win is declared, which leaves onFrame to record the loss.
void FightSummary::OpponentDefeated(ObjectRef opponent) {
  Object* o = opponent.get();
  if (!o) return;
  Opponent& entry = opponents_[o->id()];
  entry.object = opponent;
  entry.defeated = true;
  if (entry.name.empty())
    if (const auto* body = o->getComponent<EnemyActions>()) entry.name = body->enemyName;
  if (match_ && !over() && !playerBeaten() && matchWonBy(*o)) finish(playerSide());
}

// Only the step into KNOCKDOWN counts, so IDLE, KNOCKDOWN, KNOCKDOWN, IDLE, KNOCKDOWN adds two. A
// fighter first seen already down adds none, since there is no earlier state to compare.
void FightSummary::noteState(uint64_t id, UNITSTATE state, int& knockdownsCounter) {
  auto [last, fresh] = states_.try_emplace(id, state);
  if (!fresh && last->second != UNITSTATE::KNOCKDOWN && state == UNITSTATE::KNOCKDOWN)
    ++knockdownsCounter;
  last->second = state;
}

void FightSummary::lookAtFighters() {
  for (Object* o : world().findAllWithTag("Player")) {
    auto* state = o->getComponent<UnitState>();
    if (!state) continue;
    players_[o->id()] = o->ref();
    // The baseline for the next change, also after a change that raised no event.
    if (const auto* hp = o->getComponent<HealthSystem>()) health_[o->id()] = fractionOf(*hp);
    // The knockdowns a player fighter suffers are the opponents' knockdowns.
    noteState(o->id(), state->currentState, tally_.opponentKnockdowns);
  }
  for (Object* o : world().findAllWithTag("Enemy")) {
    const auto* body = o->getComponent<EnemyActions>();
    if (!body) continue;
    Opponent& entry = opponents_[o->id()];
    entry.object = o->ref();
    entry.name = body->enemyName.empty() ? o->name() : body->enemyName;
    if (const auto* hp = o->getComponent<HealthSystem>()) health_[o->id()] = fractionOf(*hp);
    noteState(o->id(), body->enemyState, tally_.playerKnockdowns);
  }
}

// One beaten fighter is enough, even with a partner left. Fighters gone from the scene are skipped
// here, whereas isDown() takes a missing opponent as beaten.
bool FightSummary::playerBeaten() const {
  for (const auto& [id, ref] : players_) {
    const Object* o = ref.get();
    if (!o) continue;
    const auto* combat = o->getComponent<PlayerCombat>();
    const auto* hp = o->getComponent<HealthSystem>();
    if ((combat && combat->isDead) || (hp && hp->CurrentHp <= 0)) return true;
  }
  return false;
}

bool FightSummary::isDown(const Opponent& opponent) {
  if (opponent.defeated) return true;
  const Object* o = opponent.object.get();
  if (!o) return true;  // gone from the scene: beaten and cleared away
  const auto* body = o->getComponent<EnemyActions>();
  const auto* hp = o->getComponent<HealthSystem>();
  return (body && body->enemyState == UNITSTATE::DEATH) || (hp && hp->CurrentHp <= 0);
}

// A wave system that is absent or disabled counts as having no waves left, so it cannot hold back
// the win.
bool FightSummary::wavesLeft() const {
  const auto* waves = world().findComponent<EnemyWaveSystem>();
  return waves && waves->isActiveAndEnabled() && !waves->allWavesCompleted();
}

// The empty check matters: without it the loop would find nobody standing and declare a win before
// any opponent had been met.
bool FightSummary::opponentsBeaten() const {
  // Between waves every opponent met is beaten while the next ones still wait hidden.
  if (opponents_.empty() || wavesLeft()) return false;
  for (const auto& [id, entry] : opponents_)
    if (!isDown(entry)) return false;
  return true;
}

std::string FightSummary::playerSide() const {
  std::string names;
  for (const auto& [id, ref] : players_) {
    const Object* o = ref.get();
    if (!o) continue;
    const auto* movement = o->getComponent<PlayerMovement>();
    appendName(names,
               movement && !movement->nameToDisplay.empty() ? movement->nameToDisplay : o->name());
  }
  return joinNames("Player", names);
}

// Names only those still standing; when none is, joinNames() returns plain "Enemy" without
// brackets.
std::string FightSummary::opponentSide() const {
  std::string names;
  for (const auto& [id, entry] : opponents_)
    if (!isDown(entry)) appendName(names, entry.name);
  return joinNames("Enemy", names);
}

// Two clocks are kept: game time for the length shown in the line, real time for the quit delay.
void FightSummary::finish(const std::string& winner) {
  endTime_ = world().time();
  endRealTime_ = world().clock().realTime;
  line_ = currentLine(winner, endTime_ - startTime_);
}

void FightSummary::onFrame() {
  if (!over()) {
    lookAtFighters();
    countMatchEvents();
    // The player's fall decides first: a last blow that beats both sides is the player's loss.
    if (playerBeaten())
      finish(opponentSide());
    else if (!match_ && opponentsBeaten())
      finish(playerSide());
    else
      line_ = currentLine(kTimeUpWinner, world().time() - startTime_);
  }
  // Published every frame, also after the end, because finish() changes only line_ and may have
  // run from an event.
  runSummary() = line_;
  // Measured in real time, so the delay runs out even if game time stands still.
  if (over() && quitWhenOver && world().clock().realTime - endRealTime_ >= quitDelay)
    world().platform().quit();
}

namespace {

void registerFightSummary() {
  registerComponent<FightSummary>("FightSummary")
      .field<&FightSummary::quitDelay>()
      .field<&FightSummary::quitWhenOver>();
}

}  // namespace

RS_REGISTER_TYPES(registerFightSummary);

}  // namespace rs
