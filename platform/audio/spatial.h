// How far and in which direction a positioned sound is from the listener, as gain and pan.
// The same numbers drive the OpenAL output and the silent one, so both agree on what plays.
#pragma once

#include "platform/core/math.h"

namespace rs {

// Where the ears are: the main camera's pose. Like the camera, the listener looks along its
// local +Z with +Y up and +X to the right of the screen.
struct ListenerPose {
  Vec3 position{};
  Quat rotation{};
};

// Inverse-distance-clamped law with roll-off 1: full volume up to `minDistance` metres, then
// minDistance / distance, held at its value from `maxDistance` on.
float distanceAttenuation(float distance, float minDistance, float maxDistance);

struct SpatialMix {
  float gain = 1;  // the distance part only, already blended
  // Pan direction in the listener's frame (+x right, +y up, -z ahead); zero is dead centre.
  Vec3 direction;
};

// `spatialBlend` 0 is a flat sound (no attenuation, centred), 1 fully positioned; values in
// between fade both the attenuation and the panning.
SpatialMix spatialize(Vec3 sourcePosition, const ListenerPose& listener, float spatialBlend,
                      float minDistance, float maxDistance);

}  // namespace rs
