// Creates the fighters the menus chose when the match scene starts, for the mode in the global
// game data, and hands them to the tag-team manager. In Royal Rumble it also brings in further
// opponents on a 30 s cycle (at most ten counted attempts, never while four opponents are in
// the scene) and drives the count-down to the next arrival. While enabled it keeps the HUD's
// two portraits on the fighters in the ring. Everything it schedules runs on game time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "combat/fighter_templates.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class GameTagManager;

class SpawnerGame : public Component {
 public:
  std::string continer = FighterTemplates::kResourceName;  // the roster asset
  std::vector<std::string> Heros;            // portrait sprites, in the portrait table's order
  ObjectRef playerSpawnPosition;             // One on One and Royal Rumble
  ObjectRef enemySpawnPosition;              // One on One
  std::vector<ObjectRef> playerPositions;    // Tag Team: 0 in the ring, 1 the waiting partner
  std::vector<ObjectRef> opponentPositions;  // Tag Team poses; Royal Rumble arrival points
  ObjectRef o;                               // the player's fighter of One on One and Royal Rumble
  ObjectRef gam;                             // the latest Royal Rumble arrival
  ObjectRef Counter;                         // "CountDown"; its first child holds the text
  ObjectRef obj1;                            // "Player_Portrait"
  std::vector<ObjectRef> pp;                 // every "Player", refreshed each frame
  std::vector<ObjectRef> EnemiesArray;       // every "Enemy", refreshed each frame
  int32_t Enemies = 0;                       // counted Royal Rumble arrival attempts
  int32_t count = 30;                        // seconds the count-down shows

  static constexpr int kLastAttempt = 9;       // attempts beyond this one never happen
  static constexpr size_t kCrowdedRing = 4;    // opponents present that hold an arrival back
  static constexpr int kTickets = 7;           // the arrival lottery draws 0..6
  static constexpr double kArrivalCycle = 30;  // seconds
  static constexpr double kClashRetry = 0.5;   // seconds
  static constexpr const char* kSecondsSuffix = "  Secs";

  void onCreate() override;
  void onFrame() override;

  void ReSpawn();
  void Countercheck();
  void Countercheck1();
  void Falsing();

  const FighterTemplates& roster() const { return roster_; }

 private:
  void setUpRoyalRumble(GameTagManager* tags);
  void setUpOneOnOne(GameTagManager* tags);
  void setUpTagTeam(GameTagManager* tags);
  // Tag Team: the fighters in the ring report their points again, so the bars show them.
  void reportFightersInRing();
  // Copies template `name` to `pose` (its position and rotation); nullptr, logged, on failure.
  Object* copyTo(const std::string& name, const ObjectRef& pose);
  std::string templateName(const std::string& templatePath);
  const std::string* templateAt(const std::vector<std::string>& list, int index,
                                const char* what) const;
  // The opponent spawned in the Royal Rumble, with its AI on.
  Object* spawnRumbleOpponent(const std::string& templatePath, const ObjectRef& pose);
  bool isPlayersHero(const Object& copy) const;
  void tickCountDown();
  void hideTagTeamElement();
  void showPortrait(Object* picture, const Object& fighter);
  void refreshPortraits();
  Object* findNamed(ObjectRef& cached, const char* name);

  FighterTemplates roster_;
  ObjectRef enemyPot_;  // "EnemyPot"
};

}  // namespace rs
