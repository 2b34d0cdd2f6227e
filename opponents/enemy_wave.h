// One wave of opponents: its label, the ring area it is fought in (the box that bounds the
// camera and, once cleared, opens the way to the next area) and its opponents still alive.
#pragma once

#include <string>
#include <vector>

#include "platform/core/handle.h"

namespace rs {

class BoxCollider;

struct EnemyWave {
  std::string WaveName = "Wave";
  Ref<BoxCollider> AreaCollider;
  std::vector<ObjectRef> EnemyList;

  bool waveComplete() const { return EnemyList.empty(); }
  void RemoveEnemyFromWave(ObjectRef g);
};

}  // namespace rs
