// The match's referee: switches the spawner's per-frame work on when the match starts and,
// every frame, lets exactly one opponent go for the player: the first one found gets the player
// as its target, every other opponent none. Fighters are found in creation order, except that
// in Tag Team the two fighters in the ring come first, so the waiting partners stay out.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class LocalGameManager : public Component {
 public:
  ObjectRef Sp;                // the object carrying the SpawnerGame
  ObjectRef Player;            // the player's fighter found last frame
  std::vector<ObjectRef> obj;  // the opponents found last frame

  void onStart() override;
  void onFrame() override;
};

}  // namespace rs
