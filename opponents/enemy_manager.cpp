#include "opponents/enemy_manager.h"

#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"

namespace rs {

void EnemyManager::getActiveEnemies() {
  activeEnemies.clear();
  for (const ObjectRef& enemy : enemyList)
    if (Object* o = enemy.get(); o && o->activeInHierarchy()) activeEnemies.push_back(enemy);
}

namespace {

void registerEnemyManager() {
  registerStatics<EnemyManager>("EnemyManager")
      .staticField("enemyList", &EnemyManager::enemyList)
      .staticField("enemiesAttackingPlayer", &EnemyManager::enemiesAttackingPlayer)
      .staticField("activeEnemies", &EnemyManager::activeEnemies)
      .staticOp("getActiveEnemies", &EnemyManager::getActiveEnemies);
}

}  // namespace

RS_REGISTER_TYPES(20, registerEnemyManager);

}  // namespace rs
