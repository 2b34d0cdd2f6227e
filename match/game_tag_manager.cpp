/*
 * Keeps the lists of fighters on each side and an index per side for the one in the ring, and
 * swaps partners by exchanging their poses. Spawning code fills the lists through the setters; the
 * tag, celebrate and ring-fighter hooks then read them while the manager is enabled. A swap first
 * checks that both partners exist, then switches the old fighter off, moves the index, trades the
 * poses and switches the new fighter on. The player's swap also redirects the camera and the
 * opponent, while the enemy's swap redirects the incoming AI alone.
 */
#include "match/game_tag_manager.h"

#include <algorithm>

#include "combat/input_manager.h"
#include "combat/match_hooks.h"
#include "combat/player_combat.h"
#include "combat/player_movement.h"
#include "match/camera_follow.h"
#include "match/hook_answers.h"
#include "match/match_flow_links.h"
#include "opponents/enemy_ai.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {
namespace {

// Movement and combat are switched together, so a waiting partner can neither walk nor strike. A
// fighter lacking either component is tolerated.
void setControls(Object& fighter, bool on) {
  if (auto* movement = fighter.getComponent<PlayerMovement>()) movement->setEnabled(on);
  if (auto* combat = fighter.getComponent<PlayerCombat>()) combat->setEnabled(on);
}

// Yields nullptr for an index outside the list as well as for an empty reference, so callers need
// a single null check.
Object* at(const std::vector<ObjectRef>& list, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

// Toggles between the two slots: 0 gives 1, and 1 gives 0. Any higher index also falls back to 0.
int32_t otherIndex(int32_t index) {
  return index > 0 ? 0 : index + 1;
}

EnemyAI* aiOf(Object* opponent) {
  return opponent ? opponent->getComponent<EnemyAI>() : nullptr;
}

}  // namespace

void GameTagManager::onEnable() {
  enabledManagers().push_back(this);
  answerHooks();
}

void GameTagManager::onDisable() {
  // Taken off the list before the hand-over, so _instance() no longer returns this manager while
  // its hooks pass on.
  std::erase(enabledManagers(), this);
  withdrawAndHandOver(*this);
}

void GameTagManager::answerHooks() {
  MatchHooks::tagChangeEnemy.answer(this, [this] { return TagChangeEnemy(); });
  MatchFlowLinks::celebrate.answer(this, [this] { Thend(); });
  MatchFlowLinks::fighterInRing.answer(this, [this](GameMode mode) {
    // Tag Team reads the indexed list, so the answer follows each swap; the other modes use the
    // single stored fighter.
    return mode == GameMode::tagTeam ? playerInRing() : currentPlayerOneOnOne.get();
  });
}

void GameTagManager::withdrawHooks() {
  MatchHooks::tagChangeEnemy.withdraw(this);
  MatchFlowLinks::celebrate.withdraw(this);
  MatchFlowLinks::fighterInRing.withdraw(this);
}

std::vector<GameTagManager*>& GameTagManager::enabledManagers() {
  static std::vector<GameTagManager*> managers;
  return managers;
}

// Refreshes the public Instance pointer on each call, so it becomes null once the last manager is
// disabled. With several enabled, the one enabled earliest wins.
GameTagManager* GameTagManager::_instance() {
  // The enabled managers are the loaded ones; the first of them is what a search by type would
  // find, without walking every component of the scene several times a frame.
  Instance = enabledManagers().empty() ? nullptr : enabledManagers().front();
  return Instance;
}

Object* GameTagManager::playerInRing() const {
  return at(player, currentPlayer);
}

Object* GameTagManager::enemyInRing() const {
  return at(enemies, currentEnemy);
}

void GameTagManager::EnableDisablePlayer() {
  // Slot 1 is the partner who waits at the start, as currentPlayer begins at 0. The index is
  // fixed, so after a swap this would switch off the fighter in the ring.
  if (Object* partner = at(player, 1)) setControls(*partner, false);
}

void GameTagManager::EnableDisableEnemie() {
  if (EnemyAI* ai = aiOf(at(enemies, 1))) ai->enableAI = false;
  // The menu sound player's stand-by cue belongs to the menus, which a match scene lacks.
}

void GameTagManager::spawnTagEffect(const Object& fighter) {
  // The effect appears at the fighter's pose at the time of the call, so a swap has to call this
  // before moving the outgoing fighter.
  if (particle.empty()) return;
  world().spawn(particle, fighter.transform().position(), fighter.transform().rotation());
}

void GameTagManager::playTagSound() {
  if (AudioSource* source = aud.get()) source->play();
}

void GameTagManager::TagChangePlayer() {
  const int32_t old = currentPlayer;
  Object* outgoing = at(player, old);
  Object* incoming = at(player, otherIndex(old));
  // Checked before anything changes, so a refused swap leaves controls, index and poses alone.
  if (!outgoing || !incoming) return;  // a swap needs both partners
  setControls(*outgoing, false);
  spawnTagEffect(*outgoing);
  // Copied first, because the outgoing fighter is moved before the incoming one takes this place.
  // With A in the ring at R and B waiting at W, the swap leaves A at W and B at R, and a second
  // swap reverses it.
  const Vec3 ringPosition = outgoing->transform().position();
  const Quat ringRotation = outgoing->transform().rotation();
  currentPlayer = otherIndex(old);
  playTagSound();
  EnemyAI* opponent = aiOf(enemyInRing());
  // The opponent's AI rests while the fighters change places and is switched on again once it has
  // the new target.
  if (opponent) opponent->enableAI = false;
  const Vec3 partnerPosition = incoming->transform().position();
  const Quat partnerRotation = incoming->transform().rotation();
  auto* input = world().findComponent<InputManager>();
  if (input) input->UseTouchScreenInput = false;
  outgoing->transform().setPose(partnerPosition, partnerRotation);
  incoming->transform().setPose(ringPosition, ringRotation);
  // Without a new target the camera would follow the outgoing fighter to its waiting place.
  if (auto* camera = world().findComponent<CameraFollow>()) camera->target = incoming->ref();
  setControls(*incoming, true);
  if (opponent) {
    opponent->enableAI = true;
    // The AI would otherwise keep going for the partner who has just left the ring.
    opponent->target = incoming->ref();
  }
  if (input) input->UseTouchScreenInput = true;
}

// Mirrors the player's swap for the opponents, without touching player controls, touch input or
// the camera. True means the poses and the index have changed; false means nothing has.
bool GameTagManager::TagChangeEnemy() {
  const int32_t c = currentEnemy;
  Object* outgoing = at(enemies, c);
  Object* incoming = at(enemies, otherIndex(c));
  if (!outgoing || !incoming) return false;
  if (EnemyAI* ai = aiOf(outgoing)) ai->enableAI = false;
  const Vec3 ringPosition = outgoing->transform().position();
  const Quat ringRotation = outgoing->transform().rotation();
  spawnTagEffect(*outgoing);
  currentEnemy = otherIndex(c);
  // Reads the waiting pose directly, which works because the incoming opponent has not moved yet;
  // its own move two steps later uses the saved ring pose.
  outgoing->transform().setPose(incoming->transform().position(), incoming->transform().rotation());
  playTagSound();
  incoming->transform().setPose(ringPosition, ringRotation);
  if (EnemyAI* ai = aiOf(incoming)) {
    ai->enableAI = true;
    // With no player fighter at the current index, the AI keeps the target it already had.
    if (Object* fighter = playerInRing()) ai->target = fighter->ref();
  }
  return true;
}

void GameTagManager::Thend() {
  for (const ObjectRef& effect : particles)
    if (Object* o = effect.get()) o->setActive(true);
}

namespace {

void registerGameTagManager() {
  registerComponent<GameTagManager>("GameTagManager")
      .field("player", &GameTagManager::player)
      .field("enemies", &GameTagManager::enemies)
      .field("particle", &GameTagManager::particle)
      .field("currentPlayer", &GameTagManager::currentPlayer)
      .field("currentEnemy", &GameTagManager::currentEnemy)
      .field("currentPlayerOneOnOne", &GameTagManager::currentPlayerOneOnOne)
      .field("particles", &GameTagManager::particles)
      .field("aud", &GameTagManager::aud)
      .op("SetPlayer", &GameTagManager::SetPlayer)
      .op("AddEnemy", &GameTagManager::AddEnemy)
      .op("AddPlayerOneOnOne", &GameTagManager::AddPlayerOneOnOne)
      .op("EnableDisablePlayer", &GameTagManager::EnableDisablePlayer)
      .op("EnableDisableEnemie", &GameTagManager::EnableDisableEnemie)
      .op("TagChangePlayer", &GameTagManager::TagChangePlayer)
      .op("TagChangeEnemy", &GameTagManager::TagChangeEnemy)
      .op("Thend", &GameTagManager::Thend)
      .op("ClearAll", &GameTagManager::ClearAll);
}

}  // namespace

RS_REGISTER_TYPES(registerGameTagManager);

}  // namespace rs
