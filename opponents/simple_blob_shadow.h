// A round shadow on the ground under a bone (a fighter's hips): it follows the bone, lies on
// the ground's slope and grows as the bone rises.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/physics_layers.h"

namespace rs {

class SimpleBlobShadow : public Component {
 public:
  ObjectRef FollowBone;
  float BlobShadowSize = 1.0f;
  float DistanceScale = 2.0f;  // metres of height per unit of extra scale
  float Yoffset = 0;
  LayerMask GroundLayerMask;
  bool followTerrainRotation = true;
  float rayDist = 10.0f;

  void onFrame() override;
};

}  // namespace rs
