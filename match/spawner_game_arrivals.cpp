// The Royal Rumble's arrivals and the count-down to the next one.
#include "match/game_tag_manager.h"
#include "match/global_game_data_manager.h"
#include "match/spawner_game.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"

namespace rs {

// One arrival attempt. The lists of opponents are taken before the spawn, so the newcomer is not
// among them.
void SpawnerGame::ReSpawn() {
  // Defeated opponents not yet cleared away are still in the scene and count.
  const std::vector<Object*> present = world().findAllWithTag("Enemy");
  if (Object* counter = Counter.get()) counter->setActive(true);
  const std::vector<Object*> inRing = world().findAllWithTag("Enemy");
  // Enemies starts at 0, so the values 0 to 9 let ten attempts through; after that a call returns
  // without scheduling another.
  if (Enemies > kLastAttempt) return;

  const int ticket = world().random().range(0, kTickets);
  // With no arrival points there is nothing to index, which is why the point is checked against
  // the list again before the spawn.
  const int point = world().random().range(0, static_cast<int>(opponentPositions.size()));
  if (point == 0) callLater("ReSpawn", kClashRetry);
  // A full ring costs no attempt, since the counter goes up only further down. The count-down
  // stays hidden until the next ReSpawn shows it.
  if (present.size() >= kCrowdedRing) {
    if (Object* counter = Counter.get()) counter->setActive(false);
    callLater("ReSpawn", kArrivalCycle);
    return;
  }
  ++Enemies;

  const std::string* chosen = nullptr;
  // Each template draws its own number and the first to equal the ticket comes in, so earlier
  // templates have better odds. If none matches, the attempt still counts: with seven templates
  // and even draws that is (6/7)^7, about one in three.
  for (const std::string& opponent : roster().enemyTemplates)
    if (world().random().range(0, kTickets) == ticket) {
      chosen = &opponent;
      break;
    }
  if (chosen && point < static_cast<int>(opponentPositions.size())) {
    Object* copy = spawnRumbleOpponent(*chosen, opponentPositions[static_cast<size_t>(point)]);
    gam = copy ? copy->ref() : ObjectRef();
    if (copy && isPlayersHero(*copy)) {
      world().destroy(copy);
      callLater("ReSpawn", kClashRetry);
    } else if (copy) {
      GameTagManager* tags = GameTagManager::_instance();
      for (const Object* other : inRing) {
        if (copy->name().find(other->name()) != std::string::npos) {
          // That hero is already in the ring.
          world().destroy(copy);
          callLater("ReSpawn", kClashRetry);
        } else if (tags) {
          tags->AddEnemy(copy->ref());
        }
      }
    }
  }
  count = 30;
  callLater("ReSpawn", kArrivalCycle);
}

// Reschedules itself every second. From 30 the first tick shows 29; at 1 the number stops and
// waits for ReSpawn to set it back to 30.
void SpawnerGame::tickCountDown() {
  Object* counter = Counter.get();
  if (count > 1) {
    --count;
    if (Object* label = counter ? counter->transform().child(0) : nullptr)
      if (auto* text = label->getComponent<Text>())
        text->text = std::to_string(count) + kSecondsSuffix;
  }
  callLater("Countercheck1", 1);
}

void SpawnerGame::Countercheck() {
  Object* counter = world().findObject("CountDown");
  Counter = counter ? counter->ref() : ObjectRef();
  tickCountDown();
}

void SpawnerGame::Countercheck1() {
  tickCountDown();
}

void SpawnerGame::Falsing() {
  if (GlobalGameDataManager::gameMode == GameMode::tagTeam) reportFightersInRing();
  Object* counter = world().findObject("CountDown");
  // Stored before the counter is hidden, because hideTagTeamElement finds its element through it.
  Counter = counter ? counter->ref() : ObjectRef();
  if (!counter) return;
  counter->setActive(false);
  if (GlobalGameDataManager::gameMode != GameMode::tagTeam) hideTagTeamElement();
}

}  // namespace rs
