/*
 * Checks first and writes last: the options become two pick lists, each check answers with a
 * message or an empty string, and the shared game data is touched only when all of them are empty.
 * A refused launch therefore leaves the earlier choices as they were.
 */
#include "match/match_choices.h"

#include <vector>

#include "combat/fighter_templates.h"
#include "match/global_game_data_manager.h"
#include "platform/core/object.h"
#include "platform/core/template_library.h"
#include "platform/core/world.h"

namespace rs {
namespace {

struct Picks {
  const char* option;  // as the command line spells it
  std::vector<long long> indices;
};

std::string modeName(GameMode mode) {
  switch (mode) {
    case GameMode::tagTeam:
      return "Tag Team";
    case GameMode::OneOnOne:
      return "One on One";
    case GameMode::RoyalRumble:
      return "Royal Rumble";
  }
  // Reached only by a value outside the enum.
  return "this mode";
}

// A missing key or a value that is not an array gives no picks, and entries that are not integers
// are dropped. The count check then reports the shortfall, so [1, "x"] in Tag Team counts as one
// pick.
Picks readPicks(const Json& options, const char* key, const char* option) {
  Picks picks{option, {}};
  if (options.contains(key) && options[key].is_array())
    for (const Json& v : options[key])
      if (v.is_number_integer()) picks.indices.push_back(v.get<long long>());
  return picks;
}

// How many picks the mode takes on each side.
std::string checkCount(const Picks& picks, size_t wanted, GameMode mode) {
  if (picks.indices.size() == wanted) return {};
  if (wanted == 0) return modeName(mode) + " brings its own opponents: leave out " + picks.option;
  // One pick in Tag Team reads "Tag Team needs --player N,N2 (2 roster indexes), got 1".
  const std::string form =
      wanted == 1 ? std::string(picks.option) + " N" : std::string(picks.option) + " N,N2";
  return modeName(mode) + " needs " + form + " (" + std::to_string(wanted) + " roster index" +
         (wanted == 1 ? "" : "es") + "), got " + std::to_string(picks.indices.size());
}

// Reports the first index that does not fit: in a roster of 8, index 7 passes while 8 and -1 are
// refused.
std::string checkRange(const Picks& picks, size_t rosterSize) {
  for (long long i : picks.indices)
    if (i < 0 || static_cast<unsigned long long>(i) >= rosterSize)
      return std::string(picks.option) + " " + std::to_string(i) +
             " is not a roster index: the roster has " + std::to_string(rosterSize) +
             " heroes, 0 to " + std::to_string(rosterSize - 1);
  return {};
}

// Compares within one side only, so both sides may pick the same index. A single pick passes.
std::string checkDistinct(const Picks& picks) {
  if (picks.indices.size() == 2 && picks.indices[0] == picks.indices[1])
    return std::string("Tag Team picks two different heroes per side: ") + picks.option + " " +
           std::to_string(picks.indices[0]) + "," + std::to_string(picks.indices[1]) +
           " names the same hero twice";
  return {};
}

// Stores the name the template itself carries, or the roster entry when the template cannot be
// read. The indices must have passed checkRange, as the lookup here is unchecked.
std::vector<std::string> templateNames(World& world, const std::vector<std::string>& templates,
                                       const std::vector<long long>& indices) {
  std::vector<std::string> names;
  for (long long i : indices) {
    std::string error;
    const ObjectSpec* spec = world.templates().get(templates[static_cast<size_t>(i)], &error);
    names.push_back(spec ? spec->name : templates[static_cast<size_t>(i)]);
  }
  return names;
}

}  // namespace

std::string applyMatchChoices(World& world, const Json& options) {
  if (!options.is_object() || !options.contains("mode")) return {};
  GameMode mode = GameMode::tagTeam;
  try {
    Convert<GameMode>::fromJson(options["mode"], mode);
  } catch (ConvertError&) {
    return "--mode must be tagTeam, OneOnOne or RoyalRumble, not " + options["mode"].dump();
  }
  std::optional<FighterTemplates> roster = FighterTemplates::load(world);
  if (!roster)
    return std::string("the roster ") + FighterTemplates::kResourceName + " cannot be read";
  const Picks players = readPicks(options, "playerPicks", "--player");
  const Picks opponents = readPicks(options, "opponentPicks", "--opponent");
  // Tag Team takes two picks on each side, One on One takes one on each, and Royal Rumble takes
  // one player and no opponent.
  const size_t perSide = mode == GameMode::tagTeam ? 2 : 1;
  const size_t opponentsWanted = mode == GameMode::RoyalRumble ? 0 : perSide;
  // The list order sets which error is reported: a wrong count comes before an index out of range,
  // and that before a repeated hero.
  for (const std::string& error :
       {checkCount(players, perSide, mode), checkCount(opponents, opponentsWanted, mode),
        checkRange(players, roster->playerTemplates.size()),
        checkRange(opponents, roster->enemyTemplates.size()), checkDistinct(players),
        checkDistinct(opponents)})
    if (!error.empty()) return error;

  GlobalGameDataManager* data = GlobalGameDataManager::loaded();
  if (!data) {
    Object* holder = world.createObject("GlobalGameData");
    data = holder->addComponent<GlobalGameDataManager>();
    // Prefers the registered copy to the one just added, so the name lists land where the rest of
    // the game looks for them.
    data = GlobalGameDataManager::loaded() ? GlobalGameDataManager::loaded() : data;
  }
  GlobalGameDataManager::gameMode = mode;
  // The count check guarantees a first player pick, and the range check keeps it within the roster
  // before it is narrowed to int.
  GlobalGameDataManager::currentPlayerSelected = static_cast<int>(players.indices.front());
  GlobalGameDataManager::opponetPlayerSelected =
      opponents.indices.empty() ? 0 : static_cast<int>(opponents.indices.front());
  // The other modes leave the two name lists untouched.
  if (mode == GameMode::tagTeam) {
    data->listTagPlayers = templateNames(world, roster->playerTemplates, players.indices);
    data->tagEnemies = templateNames(world, roster->enemyTemplates, opponents.indices);
  }
  return {};
}

}  // namespace rs
