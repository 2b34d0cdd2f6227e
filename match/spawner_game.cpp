/*
 * Builds the match from the menus' choices, then keeps the portraits up to date. onCreate loads
 * the roster, runs the set-up of the mode in play and schedules later steps by name; those names
 * match the ops registered at the end, so renaming one means changing both. Picks are resolved to
 * templates before copyTo spawns them, and a pick that cannot be resolved or placed is logged and
 * left out while the rest of the set-up goes on. The set-ups leave the player's fighter in o,
 * except in Tag Team, where the tag manager receives both sides. onFrame works only from what is
 * in the scene, not from the set-up's results.
 */
#include "match/spawner_game.h"

#include "combat/health_system.h"
#include "combat/player_movement.h"
#include "match/game_tag_manager.h"
#include "match/global_game_data_manager.h"
#include "match/portrait_table.h"
#include "opponents/enemy_ai.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/template_library.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"

namespace rs {

void SpawnerGame::onCreate() {
  if (!GlobalGameDataManager::loaded()) {
    // The match scene started on its own: nobody was chosen.
    log("SpawnerGame on " + object().name() +
        ": no GlobalGameDataManager is loaded, so nobody is spawned (from the command line, "
        "--mode with --player and --opponent picks the fighters)");
    return;
  }
  // If the roster cannot be loaded, roster_ stays as it was constructed and the set-up still runs.
  if (std::optional<FighterTemplates> loaded = FighterTemplates::load(world(), continer))
    roster_ = std::move(*loaded);
  GameTagManager* tags = GameTagManager::_instance();
  if (!tags) logError("SpawnerGame on " + object().name() + ": the scene has no GameTagManager");
  if (GlobalGameDataManager::gameMode == GameMode::RoyalRumble) {
    setUpRoyalRumble(tags);
  } else {
    // The delay gives the fighters time to start before Falsing asks those in the Tag Team ring to
    // report their points again.
    callLater("Falsing", 0.4);
    if (GlobalGameDataManager::gameMode == GameMode::OneOnOne)
      setUpOneOnOne(tags);
    else
      setUpTagTeam(tags);
  }
  if (tags) tags->ClearAll();
}

// Returns a pointer into the list itself, so it is valid only while that list is unchanged. A
// negative index is refused before the cast to size_t, which would turn -1 into a huge number.
const std::string* SpawnerGame::templateAt(const std::vector<std::string>& list, int index,
                                           const char* what) const {
  if (index >= 0 && index < static_cast<int>(list.size())) return &list[static_cast<size_t>(index)];
  logError("SpawnerGame: " + std::string(what) + " " + std::to_string(index) +
           " is not in the roster (" + std::to_string(list.size()) + " templates in " + continer +
           ")");
  return nullptr;
}

Object* SpawnerGame::copyTo(const std::string& name, const ObjectRef& pose) {
  const Object* at = pose.get();
  if (!at) {
    logError("SpawnerGame on " + object().name() + ": no pose to put " + name + " at");
    return nullptr;
  }
  return world().spawn(name, at->transform().position(), at->transform().rotation());
}

// Reads the name stored inside the template without spawning anything. An empty result means the
// template could not be read, and the reason has been logged.
std::string SpawnerGame::templateName(const std::string& templatePath) {
  std::string error;
  const ObjectSpec* spec = world().templates().get(templatePath, &error);
  if (!spec) {
    logError(error);
    return {};
  }
  return spec->name;
}

Object* SpawnerGame::spawnRumbleOpponent(const std::string& templatePath, const ObjectRef& pose) {
  Object* copy = copyTo(templatePath, pose);
  if (!copy) return nullptr;
  // The AI is switched on here for Royal Rumble only; the other two set-ups leave enableAI
  // untouched.
  if (auto* ai = copy->getComponent<EnemyAI>()) ai->enableAI = true;
  return copy;
}

// The test is one-way: a copy named "Hulk2" counts as the hero "Hulk", but a copy named "Hulk"
// does not count as the hero "Hulk2". Without a hero in o the answer is false, so no opponent is
// turned away.
bool SpawnerGame::isPlayersHero(const Object& copy) const {
  const Object* hero = o.get();
  return hero && copy.name().find(hero->name()) != std::string::npos;
}

// The hero has to be spawned before the opponents, because isPlayersHero compares each candidate
// with o.
void SpawnerGame::setUpRoyalRumble(GameTagManager* tags) {
  callLater("Countercheck", 1);
  if (const std::string* hero = templateAt(roster_.playerTemplates,
                                           GlobalGameDataManager::currentPlayerSelected, "player"))
    if (Object* fighter = copyTo(*hero, playerSpawnPosition)) {
      o = fighter->ref();
      if (tags) tags->currentPlayerOneOnOne = o;
    }
  // The first opponent template that is not the player's own hero opens the Rumble.
  if (!opponentPositions.empty()) {
    // Candidates are spawned first and judged by the copy's name. If the hero heads the roster,
    // its copy is destroyed and the second template opens the Rumble; if no other template can be
    // spawned, nobody does.
    for (const std::string& opponent : roster_.enemyTemplates) {
      Object* copy = spawnRumbleOpponent(opponent, opponentPositions[0]);
      if (!copy) continue;
      if (isPlayersHero(*copy)) {
        world().destroy(copy);
        continue;
      }
      if (tags) tags->AddEnemy(copy->ref());
      break;
    }
  } else {
    logError("SpawnerGame on " + object().name() + ": Royal Rumble needs opponentPositions");
  }
  // Set together with the first arrival call, so that the number shown and the 30 s wait begin at
  // the same moment.
  count = 30;
  callLater("ReSpawn", kArrivalCycle);
}

// Both picks are indexes into the roster, each checked on its own, so a bad opponent index still
// leaves the hero in the ring.
void SpawnerGame::setUpOneOnOne(GameTagManager* tags) {
  if (const std::string* hero = templateAt(roster_.playerTemplates,
                                           GlobalGameDataManager::currentPlayerSelected, "player"))
    if (Object* fighter = copyTo(*hero, playerSpawnPosition)) o = fighter->ref();
  if (const std::string* opponent = templateAt(
          roster_.enemyTemplates, GlobalGameDataManager::opponetPlayerSelected, "opponent"))
    copyTo(*opponent, enemySpawnPosition);
  if (tags) tags->currentPlayerOneOnOne = o;
}

// Here the picks are fighter names, not indexes, so each one is compared with the name stored in
// each template of its side. One loop serves both teams; only the lists and the manager calls
// differ.
void SpawnerGame::setUpTagTeam(GameTagManager* tags) {
  // Not null here: onCreate has already returned when no data is loaded.
  GlobalGameDataManager* data = GlobalGameDataManager::loaded();
  // Holds references only. The lists belong to the game data, the roster and this component, and
  // all of them outlive the loop.
  struct Side {
    const std::vector<std::string>& picks;
    const std::vector<std::string>& templates;
    const std::vector<ObjectRef>& poses;
    bool players;
  };
  const Side sides[] = {{data->listTagPlayers, roster_.playerTemplates, playerPositions, true},
                        {data->tagEnemies, roster_.enemyTemplates, opponentPositions, false}};
  for (const Side& side : sides) {
    // At most two fighters a side. A shorter pick list simply gives fewer, and pick j stands at
    // pose j.
    for (size_t j = 0; j < 2 && j < side.picks.size(); ++j) {
      if (j >= side.poses.size()) {
        logError("SpawnerGame on " + object().name() + ": no Tag Team pose " + std::to_string(j) +
                 " for " + side.picks[j]);
        continue;
      }
      for (const std::string& path : side.templates) {
        if (templateName(path) != side.picks[j]) continue;
        Object* copy = copyTo(path, side.poses[j]);
        if (!copy || !tags) continue;
        if (side.players)
          tags->SetPlayer(copy->ref());
        else
          tags->AddEnemy(copy->ref());
      }
    }
    // The enable/disable call comes once per side, after its picks have been handed over.
    if (!tags) continue;
    if (side.players)
      tags->EnableDisablePlayer();
    else
      tags->EnableDisableEnemie();
  }
}

void SpawnerGame::showPortrait(Object* picture, const Object& fighter) {
  if (!picture) return;
  const int index = portraitIndex(fighter.name());
  // No match, or a Heros list too short for the index, leaves the previous picture in place. A
  // name containing "Thor" gives 6, so Heros needs at least seven entries for it.
  if (index < 0 || index >= static_cast<int>(Heros.size())) return;
  if (auto* image = picture->getComponent<Image>())
    image->sprite = Heros[static_cast<size_t>(index)];
}

// Reaches the element by its place in the HUD: the sixth child of the count-down's parent.
// Reordering those children would hide a different element. Until Counter has been found this does
// nothing.
void SpawnerGame::hideTagTeamElement() {
  const Object* counter = Counter.get();
  if (!counter || !counter->transform().parent()) return;
  if (Object* element = counter->transform().parent()->transform().child(5))
    element->setActive(false);
}

// The object named `name` that a search of the scene finds: the one found before while it is
// still there and shown, else a fresh search.
Object* SpawnerGame::findNamed(ObjectRef& cached, const char* name) {
  Object* known = cached.get();
  if (known && known->activeInHierarchy() && known->name() == name) return known;
  known = world().findObject(name);
  cached = known ? known->ref() : ObjectRef();
  return known;
}

void SpawnerGame::refreshPortraits() {
  Object* portrait = findNamed(obj1, "Player_Portrait");
  // Refilled before the portrait is tested, so pp is current even when the HUD has no portrait.
  pp.clear();
  for (Object* p : world().findAllWithTag("Player")) pp.push_back(p->ref());
  if (!portrait) return;
  // A fighter counts as steering when its PlayerMovement is active and enabled. A true result also
  // proves the reference is alive, which the dereferences below rely on.
  auto steering = [](const ObjectRef& ref) {
    const Object* fighter = ref.get();
    const auto* movement = fighter ? fighter->getComponent<PlayerMovement>() : nullptr;
    return movement && movement->isActiveAndEnabled();
  };
  // Only the first two "Player" objects are considered, the first one winning. If neither is
  // steering, the portrait keeps its last picture.
  if (!pp.empty() && steering(pp[0]))
    showPortrait(portrait, *pp[0].get());
  else if (pp.size() > 1 && steering(pp[1]))
    showPortrait(portrait, *pp[1].get());

  Object* enemyPortrait = findNamed(enemyPot_, "EnemyPot");
  EnemiesArray.clear();
  for (Object* e : world().findAllWithTag("Enemy")) EnemiesArray.push_back(e->ref());
  if (GlobalGameDataManager::gameMode == GameMode::tagTeam) {
    // The opponent in the ring is the one shown.
    const GameTagManager* tags = GameTagManager::_instance();
    if (const Object* inRing = tags ? tags->enemyInRing() : nullptr)
      showPortrait(enemyPortrait, *inRing);
    return;
  }
  hideTagTeamElement();
  // The loop does not stop at the first hit, so the last opponent with a target is shown: if the
  // first and third of three have one, the third's picture stays.
  for (const ObjectRef& ref : EnemiesArray) {
    const Object* opponent = ref.get();
    const auto* body = opponent ? opponent->getComponent<EnemyActions>() : nullptr;
    if (body && body->target) showPortrait(enemyPortrait, *opponent);
  }
}

void SpawnerGame::reportFightersInRing() {
  // Every fighter reports its points when it starts, the waiting partners too; the bars are
  // meant to name the two in the ring, so those report once more now that all have started.
  const GameTagManager* tags = GameTagManager::_instance();
  if (!tags) return;
  for (Object* fighter : {tags->playerInRing(), tags->enemyInRing()})
    if (auto* health = fighter ? fighter->getComponent<HealthSystem>() : nullptr)
      health->SendUpdateEvent();
}

void SpawnerGame::onFrame() {
  // At any scale other than exactly 1, frozen or slowed, the portraits keep their last pictures
  // and the scene searches are skipped.
  if (world().timeScale() != 1) return;
  refreshPortraits();
}

namespace {

void registerSpawnerGame() {
  registerComponent<SpawnerGame>("SpawnerGame")
      .field("continer", &SpawnerGame::continer)
      .field("Heros", &SpawnerGame::Heros)
      .field("playerSpawnPosition", &SpawnerGame::playerSpawnPosition)
      .field("enemySpawnPosition", &SpawnerGame::enemySpawnPosition)
      .field("playerPositions", &SpawnerGame::playerPositions)
      .field("opponentPositions", &SpawnerGame::opponentPositions)
      .field("o", &SpawnerGame::o)
      .field("gam", &SpawnerGame::gam)
      .field("Counter", &SpawnerGame::Counter)
      .field("obj1", &SpawnerGame::obj1)
      .field("pp", &SpawnerGame::pp)
      .field("EnemiesArray", &SpawnerGame::EnemiesArray)
      .field("Enemies", &SpawnerGame::Enemies)
      .field("count", &SpawnerGame::count)
      .op("ReSpawn", &SpawnerGame::ReSpawn)
      .op("Countercheck", &SpawnerGame::Countercheck)
      .op("Countercheck1", &SpawnerGame::Countercheck1)
      .op("Falsing", &SpawnerGame::Falsing);
}

}  // namespace

RS_REGISTER_TYPES(registerSpawnerGame);

}  // namespace rs
