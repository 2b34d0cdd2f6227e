/*
 * Loads the roster at start, works out how many opponents to spawn and which entry comes first,
 * then spawns them, wrapping round both the roster and the spawn points. Launch options go through
 * intOption, which returns nothing for an absent or bad value, so each caller applies its own
 * default. Tactics follow in a delayed call made by operation name, so that name must match the
 * registered one.
 */
#include "opponents/training_opponents.h"

#include <optional>

#include "opponents/enemy_manager.h"
#include "platform/core/launch_options.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {
namespace {

// A non-negative integer launch option, or nothing when it is absent; a bad value is logged.
std::optional<int> intOption(const char* name, int max) {
  const Json& options = launchOptions();
  if (!options.contains(name)) return std::nullopt;
  const Json& v = options[name];
  // The range is checked as long long, so a value too big for int is rejected before it is
  // narrowed.
  if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= max)
    return v.get<int>();
  logError(std::string("launch option \"") + name + "\" must be a whole number from 0 to " +
           std::to_string(max) + ", got " + v.dump() + "; using the default");
  return std::nullopt;
}

}  // namespace

int TrainingOpponents::opponentCount() const {
  // An explicit 0 is valid and spawns nobody.
  return intOption("opponents", kMaxOpponents).value_or(1);
}

// With 5 heroes and the player on 4, the first opponent is (4 + 1) % 5 = 0; with neither option
// given it is 1.
int TrainingOpponents::firstHero(int heroes) const {
  // An empty roster would otherwise mean a modulo by zero.
  if (heroes == 0) return 0;
  if (auto chosen = intOption("opponent", heroes - 1)) return *chosen;
  // Without a choice, the hero after the player's, so the two sides never look the same.
  return (intOption("player", heroes - 1).value_or(0) + 1) % heroes;
}

Vec3 TrainingOpponents::spawnPoint(int i) const {
  // With no points set, the opponents stand in a line from the origin, at x = 0.7, 1.4, 2.1 by
  // default.
  if (spawnPoints.empty()) return roundOffset * static_cast<float>(i + 1);
  const int points = static_cast<int>(spawnPoints.size());
  // With the 8 default points, i = 9 takes point 1 moved by one round: x = -3.5 + 0.7 = -2.8.
  return spawnPoints[i % points] + roundOffset * static_cast<float>(i / points);
}

void TrainingOpponents::onStart() {
  const std::optional<FighterTemplates> fighters = FighterTemplates::load(world(), roster);
  if (!fighters) return;  // the load logged why
  const std::vector<std::string>& opponents = fighters->enemyTemplates;
  if (opponents.empty()) {
    logError("TrainingOpponents on " + object().name() + ": " + roster + " lists no opponents");
    return;
  }
  const int count = opponentCount();
  const int heroes = static_cast<int>(opponents.size());
  const int first = firstHero(heroes);
  for (int i = 0; i < count; ++i) {
    // Heroes repeat when the count exceeds the roster: 3 heroes starting at 2 come as 2, 0, 1, 2.
    const std::string& hero = opponents[static_cast<size_t>((first + i) % heroes)];
    world().spawn(hero, spawnPoint(i), Quat::identity());  // a failure is logged by the spawn
  }
  callLater("DealTactics", tacticsDelay);
}

void TrainingOpponents::DealTactics() {
  EnemyManager::SetEnemyTactics();
}

namespace {

void registerTrainingOpponents() {
  registerComponent<TrainingOpponents>("TrainingOpponents")
      .field<&TrainingOpponents::roster>()
      .field<&TrainingOpponents::spawnPoints>()
      .field<&TrainingOpponents::roundOffset>()
      .field<&TrainingOpponents::tacticsDelay>()
      .op("DealTactics", &TrainingOpponents::DealTactics);
}

}  // namespace

RS_REGISTER_TYPES(registerTrainingOpponents);

}  // namespace rs
