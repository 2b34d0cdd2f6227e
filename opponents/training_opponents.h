// The practice ring's opponents: as many as the launch option "opponents" asks (1 by default),
// heroes taken in roster order from the option "opponent" (else the hero after the player's),
// spawned at the spread points, and dealt their tactics shortly after they have registered,
// as a wave release does, so the registry's limit on simultaneous attackers applies.
#pragma once

#include <string>
#include <vector>

#include "combat/fighter_templates.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rs {

class TrainingOpponents : public Component {
 public:
  // The roster asset; its enemyTemplates are the opponents, in roster order.
  std::string roster = FighterTemplates::kResourceName;
  // Where the opponents stand, in spawn order, on the screen-right half of the practice ring;
  // more opponents than points go round again, each round `roundOffset` nearer the middle.
  std::vector<Vec3> spawnPoints{{-3, 0, 0},        {-3.5f, 0, 1.5f}, {-3.5f, 0, -1.5f},
                                {-5, 0, 0.75f},    {-5, 0, -0.75f},  {-4.5f, 0, 2.5f},
                                {-4.5f, 0, -2.5f}, {-6, 0, 0}};
  Vec3 roundOffset{0.7f, 0, 0};
  float tacticsDelay = 0.1f;  // seconds, after the opponents' own start-up

  static constexpr int kMaxOpponents = 64;

  void onStart() override;
  void DealTactics();

  // How many opponents and which roster index the first one uses, from the launch options
  // (bad values are logged and replaced by the defaults).
  int opponentCount() const;
  int firstHero(int heroes) const;
  Vec3 spawnPoint(int i) const;
};

}  // namespace rs
