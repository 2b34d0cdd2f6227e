/*
 * Turns an opponent's place in a shared list into its tactic. enemyList is the source:
 * SetEnemyTactics() and ForceEnemyTactic() first rebuild activeEnemies from it, while
 * setAgressive() works on the last rebuilt copy. Opponents add themselves at start-up, so
 * registration order decides who engages, and each removal moves the later ones forward. Anything
 * that changes enemyList should be followed by a new deal, as the removal functions and
 * PlayerIsBack() do.
 */
#include "opponents/enemy_manager.h"

#include <algorithm>

#include "opponents/enemy_ai.h"
#include "opponents/enemy_wave_system.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {
namespace {

// Null when the object is gone or carries no EnemyAI; setTactic() then skips the entry.
EnemyAI* aiOf(const ObjectRef& enemy) {
  Object* o = enemy.get();
  return o ? o->getComponent<EnemyAI>() : nullptr;
}

void setTactic(const ObjectRef& enemy, ENEMYTACTIC t) {
  if (EnemyAI* ai = aiOf(enemy)) ai->SetEnemyTactic(t);
}

}  // namespace

void EnemyManager::getActiveEnemies() {
  activeEnemies.clear();
  for (const ObjectRef& enemy : enemyList)
    if (Object* o = enemy.get(); o && o->activeInHierarchy()) activeEnemies.push_back(enemy);
}

// The lists outlive scenes, so this can be asked with no world present; the default then applies.
int EnemyManager::MaxEnemyAttacking() {
  if (!World::current()) return kDefaultMaxAttackers;
  EnemyWaveSystem* waves = world().findComponent<EnemyWaveSystem>();
  return waves ? waves->MaxAttackers : kDefaultMaxAttackers;
}

// With a limit of 3 and five active opponents, entries 0 to 2 engage and 3 and 4 keep medium
// distance. Hidden opponents take no place, since the rebuild leaves them out.
void EnemyManager::SetEnemyTactics() {
  getActiveEnemies();
  for (size_t i = 0; i < activeEnemies.size(); ++i)
    setTactic(activeEnemies[i], static_cast<int>(i) < MaxEnemyAttacking()
                                    ? ENEMYTACTIC::ENGAGE
                                    : ENEMYTACTIC::KEEPMEDIUMDISTANCE);
}

// Ignores the attacker limit and lasts until the next SetEnemyTactics() overwrites it.
void EnemyManager::ForceEnemyTactic(ENEMYTACTIC t) {
  getActiveEnemies();
  for (const ObjectRef& enemy : activeEnemies) setTactic(enemy, t);
}

// With A, B and C engaging and D waiting, choosing D demotes A. The list order is unchanged, so
// the next deal goes by registration again.
void EnemyManager::setAgressive(ObjectRef enemy) {
  setTactic(enemy, ENEMYTACTIC::ENGAGE);
  for (const ObjectRef& other : activeEnemies)
    if (other != enemy && other.get()) {
      setTactic(other, ENEMYTACTIC::KEEPMEDIUMDISTANCE);
      return;
    }
}

void EnemyManager::RemoveEnemyFromList(ObjectRef g) {
  std::erase(enemyList, g);
  SetEnemyTactics();
}

// enemyList comes last because RemoveEnemyFromList() rebuilds activeEnemies from it; with `g`
// erased there first, the rebuild cannot bring it back.
void EnemyManager::RemoveLeavingEnemy(ObjectRef g) {
  std::erase(activeEnemies, g);
  std::erase(enemiesAttackingPlayer, g);
  if (std::ranges::find(enemyList, g) != enemyList.end()) RemoveEnemyFromList(g);
}

void EnemyManager::DisableAllEnemyAIs() {
  getActiveEnemies();
  for (const ObjectRef& enemy : activeEnemies)
    if (EnemyAI* ai = aiOf(enemy)) ai->enableAI = false;
}

// The AIs are reached through enemyList, so it must be cleared after them. Until PlayerIsBack() or
// a new registration, a deal finds nobody.
void EnemyManager::PlayerHasDied() {
  DisableAllEnemyAIs();
  enemyList.clear();
}

void EnemyManager::PlayerIsBack() {
  if (!World::current()) return;
  for (EnemyAI* ai : world().findComponents<EnemyAI>()) {
    const ObjectRef enemy(&ai->object());
    // Entries still listed keep their place. A duplicate would count twice against the attacker
    // limit.
    if (!ai->isDead && std::find(enemyList.begin(), enemyList.end(), enemy) == enemyList.end())
      enemyList.push_back(enemy);
  }
  SetEnemyTactics();
}

namespace {

void registerEnemyManager() {
  registerStatics<EnemyManager>("EnemyManager")
      .staticField<&EnemyManager::enemyList>()
      .staticField<&EnemyManager::enemiesAttackingPlayer>()
      .staticField<&EnemyManager::activeEnemies>()
      .staticOp("getActiveEnemies", &EnemyManager::getActiveEnemies)
      .staticOp("MaxEnemyAttacking", &EnemyManager::MaxEnemyAttacking)
      .staticOp("SetEnemyTactics", &EnemyManager::SetEnemyTactics)
      .staticOp("ForceEnemyTactic", &EnemyManager::ForceEnemyTactic)
      .staticOp("setAgressive", &EnemyManager::setAgressive)
      .staticOp("RemoveEnemyFromList", &EnemyManager::RemoveEnemyFromList)
      .staticOp("RemoveLeavingEnemy", &EnemyManager::RemoveLeavingEnemy)
      .staticOp("DisableAllEnemyAIs", &EnemyManager::DisableAllEnemyAIs)
      .staticOp("PlayerHasDied", &EnemyManager::PlayerHasDied)
      .staticOp("PlayerIsBack", &EnemyManager::PlayerIsBack);
}

}  // namespace

RS_REGISTER_TYPES(registerEnemyManager);

namespace {
// Clears the lists directly, without dealing tactics to opponents on the way.
void resetEnemyLists() {
  EnemyManager::enemyList.clear();
  EnemyManager::activeEnemies.clear();
  EnemyManager::enemiesAttackingPlayer.clear();
}
}  // namespace
RS_PROCESS_STATE_RESET(resetEnemyLists);

}  // namespace rs
