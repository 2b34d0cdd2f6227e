// Camera maths that needs no scene: view matrices from a pose, the six frustum planes, the
// box-against-frustum test, and world <-> screen conversion.
//
// Screen coordinates are pixels of the render target with the origin at the bottom-left corner
// and y up (the same orientation as the UI canvas); depth is the distance along the view
// direction in metres.
#pragma once

#include <array>

#include "platform/core/math.h"

namespace rs {

// A camera looks along its local +Z with +Y up; GL eye space looks along -Z, hence the mirror.
Mat4 viewFromPose(Vec3 position, Quat rotation);

// Points p with dot(normal, p) + distance >= 0 are on the inner side.
struct Plane {
  Vec3 normal;
  float distance = 0;
  float signedDistance(Vec3 p) const { return dot(normal, p) + distance; }
};

// Order: left, right, bottom, top, near, far. Normals are unit length and point inwards.
using FrustumPlanes = std::array<Plane, 6>;
FrustumPlanes frustumPlanesFrom(const Mat4& viewProjection);

// True when the axis-aligned box is at least partly inside (or straddles) the frustum. Like every
// plane test it can keep a box that sits just outside a corner; it never drops a visible one.
bool boxTouchesFrustum(const FrustumPlanes& planes, Vec3 centre, Vec3 size);

struct ScreenPoint {
  float x = 0, y = 0;  // pixels, bottom-left origin
  float depth = 0;     // metres in front of the camera; negative behind it
};
ScreenPoint worldToScreen(const Mat4& viewProjection, const Mat4& view, Vec3 world, float width,
                          float height);
// The world point at `depth` metres along the ray through the pixel.
Vec3 screenToWorld(const Mat4& inverseViewProjection, const Mat4& inverseView, ScreenPoint screen,
                   float width, float height);

}  // namespace rs
