// How a surface looks. The default is the game's comic look: flat toon bands under one sun, a
// bright rim so fighters pop off the background, and a dark ink outline.
#pragma once

#include <string>

#include "platform/core/enum_names.h"
#include "platform/core/math.h"

namespace rs {

// Toon: banded sun light, soft ambient, rim, outline
// Unlit: base colour (and texture) as is, no outline: signs, backdrops
// BlobShadow: a soft dark disc laid on the ground, blended, no depth write
RS_ENUM(Shading, int, Toon, Unlit, BlobShadow);

struct Material {
  Shading shading = Shading::Toon;
  Color baseColor{1, 1, 1, 1};
  std::string texture;         // optional asset name ("textures/Mat.png"); multiplies baseColor
  Color emissive{0, 0, 0, 1};  // rgb added after lighting
  Color rimColor{1, 1, 1, 1};
  float rimStrength = 0.45f;  // 0 turns the rim off
  float shadowTone = 0.55f;   // brightness of the unlit band, 0..1
  float highlight = 0.25f;    // strength of the hard specular dot
  bool outline = true;
  Color outlineColor{0.06f, 0.05f, 0.09f, 1};
  float outlineWidth = 3.0f;  // pixels at 1080 rows; scales with the target height
  bool doubleSided = false;
  bool operator==(const Material&) const = default;
};

}  // namespace rs
