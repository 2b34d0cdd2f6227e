/*
 * Packs a DirectionalLight's colours and intensity into a SunLight, taking the direction from its
 * transform's forward.
 */
#include "platform/render/scene_lighting.h"

#include "platform/core/object.h"

namespace rs {

SunLight DirectionalLight::sun() const {
  SunLight s;
  s.direction = transform().forward();
  s.color = color;
  s.intensity = intensity;
  s.skyAmbient = skyAmbient;
  s.groundAmbient = groundAmbient;
  return s;
}

}  // namespace rs
