// The opponents' answers to what the player's side asks of them (combat/opponent_hooks.h).
#include "combat/opponent_hooks.h"
#include "opponents/enemy_actions.h"
#include "opponents/enemy_manager.h"
#include "platform/core/object.h"
#include "platform/core/type_registration.h"

namespace rs {
namespace {

// The one owner the opponents answer as; they answer for as long as the process runs.
constexpr char kOpponentsAnswer = 0;
constexpr const void* kOpponents = &kOpponentsAnswer;

void answerOpponentHooks() {
  OpponentHooks::checkForHit.answerForProcess(kOpponents, [](Object& fighter) {
    EnemyActions* enemy = fighter.getComponent<EnemyActions>();
    if (enemy) enemy->CheckForHit();
    return enemy != nullptr;
  });
  OpponentHooks::ready.answerForProcess(kOpponents, [](Object& fighter) {
    EnemyActions* enemy = fighter.getComponent<EnemyActions>();
    if (enemy) enemy->Ready();
    return enemy != nullptr;
  });
  OpponentHooks::name.answerForProcess(kOpponents, [](const Object& fighter) {
    const EnemyActions* enemy = fighter.getComponent<EnemyActions>();
    return enemy ? enemy->enemyName : std::string();
  });
  OpponentHooks::lyingDown.answerForProcess(kOpponents, [](const Object& fighter) {
    const EnemyActions* enemy = fighter.getComponent<EnemyActions>();
    return enemy && enemy->enemyState == UNITSTATE::KNOCKDOWNGROUNDED;
  });
  OpponentHooks::activeOpponents.answerForProcess(kOpponents,
                                                  [] { return &EnemyManager::activeEnemies; });
  OpponentHooks::playerHasDied.answerForProcess(kOpponents, [] { EnemyManager::PlayerHasDied(); });
}

}  // namespace

RS_REGISTER_TYPES(answerOpponentHooks);

}  // namespace rs
