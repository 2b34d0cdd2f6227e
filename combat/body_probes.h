// What a fighter feels for with its body before it moves: ground under its feet and a wall
// ahead. Each probe is a line thickened by a width, so the same probe serves a thin ray and a
// body-wide feeler. A probe as wide as the body also touches a wall the body rests against, so
// the opponents' probes are a hair thinner than their capsule (`kProbeSkin`).
#pragma once

#include "platform/core/math.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/physics_system.h"

namespace rs {

// How much thinner than the body a probe that must not find the wall beside it is.
inline constexpr float kProbeSkin = 0.05f;

struct GroundProbe {
  Vec3 top;         // where the probe starts, inside the body
  float reach = 0;  // how far below `top` its line goes
  float width = 0;  // radius around the line; 0 casts a thin ray
  LayerMask ground;
  QueryTriggers triggers = QueryTriggers::Ignore;
};

// Whether anything on `probe.ground` lies along the probe.
bool groundUnder(const GroundProbe& probe);

// Whether a sphere of radius `width` at `centre` touches anything on `walls` (triggers aside).
bool wallAt(Vec3 centre, float width, LayerMask walls);

}  // namespace rs
