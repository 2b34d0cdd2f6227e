// Everything one frame of the 3D scene needs, as plain data. The render system fills it from
// the scene's components each frame; tests and benchmarks fill it by hand.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/math.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace rs {

struct CameraView {
  Mat4 view;        // world to eye (GL eye space: looking down -z)
  Mat4 projection;  // eye to clip
  Vec3 position;    // world
};

struct SunLight {
  Vec3 direction{-0.35f, -0.8f, -0.45f};  // the way the light travels, world
  Color color{1.0f, 0.96f, 0.88f, 1};
  float intensity = 1.0f;
  Color skyAmbient{0.55f, 0.62f, 0.78f, 1};     // light from above
  Color groundAmbient{0.35f, 0.30f, 0.28f, 1};  // bounce from below
};

struct SkyGradient {
  Color zenith{0.18f, 0.42f, 0.86f, 1};
  Color horizon{0.72f, 0.86f, 0.98f, 1};
  Color ground{0.36f, 0.34f, 0.40f, 1};
};

// Joint matrices of a skinned mesh, model space; at most kMaxJoints are used.
constexpr int kMaxJoints = 128;

struct DrawItem {
  const GpuMesh* mesh = nullptr;
  const Material* material = nullptr;
  Mat4 model;
  const Mat4* joints = nullptr;
  int jointCount = 0;
  const Texture* texture = nullptr;  // the material's texture, resolved by the caller
};

RS_ENUM(ParticleShape, uint8_t, SoftDot, Spark, Square, Ring);

struct ParticleInstance {
  Vec3 position;
  float size = 0.1f;   // metres across
  float rotation = 0;  // radians, in the screen plane
  Color color{1, 1, 1, 1};
  ParticleShape shape = ParticleShape::SoftDot;
  bool additive = false;  // glows add light instead of covering
};

struct FrameDescription {
  CameraView camera;
  SunLight sun;
  SkyGradient sky;
  bool drawSky = true;
  Color clearColor{0, 0, 0, 1};  // shows only when the sky is off
  std::vector<DrawItem> items;
  std::vector<ParticleInstance> particles;
};

}  // namespace rs
