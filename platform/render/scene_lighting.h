// The scene's sun and sky. The first active, enabled DirectionalLight lights the scene (it
// shines along its transform's forward); the first SkyGradient colours the background. A scene
// without them gets the defaults of SunLight and SkyGradient in frame_description.h.
#pragma once

#include "platform/core/component.h"
#include "platform/render/frame_description.h"

namespace rs {

class DirectionalLight : public Component {
 public:
  Color color{1.0f, 0.96f, 0.88f, 1};
  float intensity = 1.0f;
  Color skyAmbient{0.55f, 0.62f, 0.78f, 1};
  Color groundAmbient{0.35f, 0.30f, 0.28f, 1};

  SunLight sun() const;
};

class SkyBackground : public Component {
 public:
  Color zenith{0.18f, 0.42f, 0.86f, 1};
  Color horizon{0.72f, 0.86f, 0.98f, 1};
  Color ground{0.36f, 0.34f, 0.40f, 1};

  SkyGradient gradient() const { return {zenith, horizon, ground}; }
};

}  // namespace rs
