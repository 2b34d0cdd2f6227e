// Watches one fight from the side and keeps its one-line summary in rs::runSummary(): hits
// landed by each side (hit points taken, as the health-change event tells), knockdowns, and the
// winner once the player's fighter dies or every opponent it has met is beaten (in a ring
// fought wave by wave, once the last wave is beaten). In a match of one of the game modes the
// mode's own win rule decides instead (One on One and Tag Team: the first opponent beaten;
// Royal Rumble: an opponent beaten while no other is in the scene), and the line also counts
// the tags or the arrivals. Until then the line reads "winner none (time up)" with the counts
// so far, so a run cut short by its frame limit still leaves one. Shortly after the end it asks
// the platform to quit, which ends a headless run.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "autoplay/fight_tally.h"
#include "combat/combat_types.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class FightSummary : public Component {
 public:
  float quitDelay = 1.5f;  // real seconds from the end of the fight to quitting
  bool quitWhenOver = true;

  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onFrame() override;

  // Handlers of HealthSystem.onHealthChange and EnemyActions.OnUnitDestroy.
  void HealthChanged(float fraction, ObjectRef fighter);
  void OpponentDefeated(ObjectRef opponent);

  const FightTally& tally() const { return tally_; }
  bool over() const { return endTime_ >= 0; }
  const std::string& line() const { return line_; }

 private:
  struct Opponent {
    ObjectRef object;
    std::string name;
    bool defeated = false;
  };
  void lookAtFighters();
  void noteState(uint64_t id, UNITSTATE state, int& knockdownsCounter);
  bool playerBeaten() const;
  static bool isDown(const Opponent& opponent);
  bool opponentsBeaten() const;
  bool wavesLeft() const;
  std::string playerSide() const;
  std::string opponentSide() const;
  void finish(const std::string& winner);
  std::string currentLine(const std::string& winner, double seconds) const;
  // The mode's swaps and arrivals since the last frame.
  void countMatchEvents();
  bool matchWonBy(const Object& defeated) const;

  FightTally tally_;
  std::map<uint64_t, float> health_;      // last known fraction per fighter
  std::map<uint64_t, UNITSTATE> states_;  // last seen state per fighter
  std::map<uint64_t, Opponent> opponents_;
  std::map<uint64_t, ObjectRef> players_;
  double startTime_ = 0;
  double endTime_ = -1;
  double endRealTime_ = 0;
  std::string line_;
  std::optional<MatchTally> match_;  // set in a game-mode match
  int playerInRing_ = 0;
  int enemyInRing_ = 0;
};

}  // namespace rs
