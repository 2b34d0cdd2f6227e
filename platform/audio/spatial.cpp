/*
 * Turns a source's position relative to the listener into a distance gain and a pan direction,
 * each faded by the spatial blend.
 */
#include "platform/audio/spatial.h"

#include <algorithm>

namespace rs {

float distanceAttenuation(float distance, float minDistance, float maxDistance) {
  // The floor avoids dividing by zero. With limits 1 and 500, distance 4 gives 0.25 and distance
  // 1000 gives 0.002.
  float nearest = std::max(minDistance, 1e-4f);
  float farthest = std::max(maxDistance, nearest);
  float clamped = std::clamp(distance, nearest, farthest);
  return nearest / clamped;
}

SpatialMix spatialize(Vec3 sourcePosition, const ListenerPose& listener, float spatialBlend,
                      float minDistance, float maxDistance) {
  float blend = clamp01(spatialBlend);
  if (blend <= 0) return {};

  Vec3 offset = sourcePosition - listener.position;
  float attenuation = distanceAttenuation(offset.length(), minDistance, maxDistance);

  // Into the listener's frame, then OpenAL's: ahead is -z there.
  Vec3 seen = listener.rotation.normalized().inverse() * offset;
  Vec3 local{seen.x, seen.y, -seen.z};
  Vec3 ahead{0, 0, -1};
  // A source almost on top of the listener has no usable direction, so it is heard from ahead.
  Vec3 direction = local.lengthSquared() > 1e-8f ? lerp(ahead, local.normalized(), blend) : ahead;

  return {lerp(1.0f, attenuation, blend), direction.normalized()};
}

}  // namespace rs
