#include "platform/render/view_math.h"

#include <cmath>

namespace rs {

Mat4 viewFromPose(Vec3 position, Quat rotation) {
  const Mat4 flip = Mat4::scaling({1, 1, -1});
  return flip * (Mat4::translation(position) * Mat4::rotation(rotation)).inverse();
}

FrustumPlanes frustumPlanesFrom(const Mat4& m) {
  // Each plane is the fourth row of the clip matrix plus or minus one of the others
  // (clip-space -w <= x, y, z <= w).
  auto row = [&](int r) {
    return std::array<float, 4>{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)};
  };
  const auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto make = [&](const std::array<float, 4>& a, float sign) {
    Plane p;
    p.normal = {r3[0] + sign * a[0], r3[1] + sign * a[1], r3[2] + sign * a[2]};
    p.distance = r3[3] + sign * a[3];
    const float length = p.normal.length();
    if (length > 0) {
      p.normal = p.normal / length;
      p.distance /= length;
    }
    return p;
  };
  return {make(r0, 1), make(r0, -1), make(r1, 1), make(r1, -1), make(r2, 1), make(r2, -1)};
}

bool boxTouchesFrustum(const FrustumPlanes& planes, Vec3 centre, Vec3 size) {
  const Vec3 half = size * 0.5f;
  for (const Plane& plane : planes) {
    // The box's corner furthest along the plane's normal; if even that is outside, all are.
    const float reach = std::abs(plane.normal.x) * half.x + std::abs(plane.normal.y) * half.y +
                        std::abs(plane.normal.z) * half.z;
    if (plane.signedDistance(centre) + reach < 0) return false;
  }
  return true;
}

ScreenPoint worldToScreen(const Mat4& viewProjection, const Mat4& view, Vec3 world, float width,
                          float height) {
  const Vec3 ndc = viewProjection.transformPoint(world);
  const Vec3 eye = view.transformPoint(world);
  return {(ndc.x * 0.5f + 0.5f) * width, (ndc.y * 0.5f + 0.5f) * height, -eye.z};
}

Vec3 screenToWorld(const Mat4& inverseViewProjection, const Mat4& inverseView, ScreenPoint screen,
                   float width, float height) {
  const float x = screen.x / width * 2 - 1, y = screen.y / height * 2 - 1;
  const Vec3 nearPoint = inverseViewProjection.transformPoint({x, y, -1});
  const Vec3 farPoint = inverseViewProjection.transformPoint({x, y, 1});
  const Vec3 eyePosition = inverseView.transformPoint({0, 0, 0});
  const Vec3 forward = inverseView.transformDirection({0, 0, -1}).normalized();
  const Vec3 ray = (farPoint - nearPoint).normalized();
  const float along = dot(ray, forward);
  if (std::abs(along) < 1e-6f) return nearPoint;
  // Measured from the near-plane point, so an orthographic camera works as well.
  const float nearDepth = dot(nearPoint - eyePosition, forward);
  return nearPoint + ray * ((screen.depth - nearDepth) / along);
}

}  // namespace rs
