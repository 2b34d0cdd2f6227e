// The match scene's registry of the spawned fighters and, in Tag Team, the swaps: one fighter
// of each side is in the ring, its partner waits at its own pose outside. A swap exchanges the
// two partners' poses, hands control (input, camera, the opponent's attention) to the incoming
// fighter and plays the tag effect and sound. It also holds the player's fighter of the other
// two modes and shows the celebration effects of a win. Answers MatchHooks::tagChangeEnemy and
// the match flow's celebrate and fighterInRing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class AudioSource;
class Object;

class GameTagManager : public Component {
 public:
  static inline GameTagManager* Instance = nullptr;

  std::vector<ObjectRef> player;   // Tag Team: the player's two fighters in pick order
  std::vector<ObjectRef> enemies;  // Tag Team: the two opponents; Royal Rumble: arrivals
  std::string particle;            // effect template copied at the outgoing fighter's pose
  int32_t currentPlayer = 0;
  int32_t currentEnemy = 0;
  ObjectRef currentPlayerOneOnOne;   // One on One and Royal Rumble: the player's fighter
  std::vector<ObjectRef> particles;  // celebration effects, shown on a win
  Ref<AudioSource> aud;              // the tag sound

  void onEnable() override;
  void onDisable() override;
  void answerHooks();
  void withdrawHooks();

  // The manager of the current scene, looked up afresh on every call; nullptr without one.
  static GameTagManager* _instance();

  void SetPlayer(ObjectRef fighter) { player.push_back(fighter); }
  void AddEnemy(ObjectRef fighter) { enemies.push_back(fighter); }
  void AddPlayerOneOnOne(ObjectRef fighter) { currentPlayerOneOnOne = fighter; }
  void EnableDisablePlayer();
  void EnableDisableEnemie();
  void TagChangePlayer();
  // False when the side has fewer than two fighters to swap.
  bool TagChangeEnemy();
  void Thend();
  void ClearAll() {}

  // The fighter of each side in the ring now (Tag Team), or nullptr.
  Object* playerInRing() const;
  Object* enemyInRing() const;

 private:
  static std::vector<GameTagManager*>& enabledManagers();
  void spawnTagEffect(const Object& at);
  void playTagSound();
};

}  // namespace rs
