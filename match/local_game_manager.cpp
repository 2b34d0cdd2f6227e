/*
 * Works out the match-ups afresh every frame, so a fighter who is spawned, removed or swapped into
 * the ring counts from the next frame without telling this component. The front of each list
 * decides who is paired.
 */
#include "match/local_game_manager.h"

#include <algorithm>

#include "match/game_tag_manager.h"
#include "match/spawner_game.h"
#include "opponents/enemy_actions.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {
namespace {

// `found` with `first` moved to the front, when it is among them.
void putFirst(std::vector<Object*>& found, const Object* first) {
  // The others keep their order: A, B, C with C first becomes C, A, B. A fighter who is not in the
  // list changes nothing.
  auto it = std::find(found.begin(), found.end(), first);
  if (it != found.end()) std::rotate(found.begin(), it, it + 1);
}

}  // namespace

void LocalGameManager::onStart() {
  if (Object* holder = Sp.get())
    if (auto* spawner = holder->getComponent<SpawnerGame>()) spawner->setEnabled(true);
}

void LocalGameManager::onFrame() {
  std::vector<Object*> players = world().findAllWithTag("Player");
  std::vector<Object*> opponents = world().findAllWithTag("Enemy");
  if (const GameTagManager* tags = GameTagManager::_instance()) {
    putFirst(players, tags->playerInRing());
    putFirst(opponents, tags->enemyInRing());
  }
  Player = players.empty() ? ObjectRef() : players.front()->ref();
  obj.clear();
  // Clears every target before one is given, so last frame's chosen opponent does not keep his.
  for (Object* opponent : opponents) {
    obj.push_back(opponent->ref());
    if (auto* body = opponent->getComponent<EnemyActions>()) body->target = ObjectRef();
  }
  if (opponents.empty()) return;
  // With no player found, this target is empty too.
  if (auto* body = opponents.front()->getComponent<EnemyActions>()) body->target = Player;
}

namespace {

void registerLocalGameManager() {
  registerComponent<LocalGameManager>("LocalGameManager")
      .field("Sp", &LocalGameManager::Sp)
      .field("Player", &LocalGameManager::Player)
      .field("obj", &LocalGameManager::obj);
}

}  // namespace

RS_REGISTER_TYPES(registerLocalGameManager);

}  // namespace rs
