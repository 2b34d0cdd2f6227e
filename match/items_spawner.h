// Drops a pickup at a random drop point when the match starts and every 25 s after, outside
// Royal Rumble. The pickups stay until someone takes them.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class ItemsSpawner : public Component {
 public:
  std::vector<std::string> Items;    // pickup templates
  std::vector<ObjectRef> Placement;  // drop points

  static constexpr double kDropInterval = 25;  // seconds of game time

  void onStart() override;
  void DropItem();
};

}  // namespace rs
