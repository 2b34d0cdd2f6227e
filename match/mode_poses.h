// One ring, two uses of the spawner's opponent poses: in Tag Team they are the opponents' ring
// and waiting poses (the partner outside the ropes), in Royal Rumble the arrival points inside
// the ring. Placed before the spawner in the scene, it hands the spawner the list of the mode
// in play before the spawner sets up.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class ModePoses : public Component {
 public:
  ObjectRef spawner;  // the object carrying the SpawnerGame
  std::vector<ObjectRef> tagTeamOpponentPoses;
  std::vector<ObjectRef> royalRumbleArrivals;

  void onCreate() override;
};

}  // namespace rs
