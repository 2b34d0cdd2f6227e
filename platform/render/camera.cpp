/*
 * Derives view and projection matrices, frustum tests and screen conversions from a camera's
 * transform and the surface size shared by all cameras. Nothing is cached: each call reads the
 * current pose, lens fields and target size, so a result is valid just for the moment it was
 * taken.
 */
#include "platform/render/camera.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/letterbox.h"

namespace rs {
namespace {

struct SharedSurface {
  SurfaceSize window{1280, 720};
  bool landscapeOnly = true;
};

SharedSurface& sharedSurface() {
  static SharedSurface surface;
  return surface;
}

}  // namespace

Camera* Camera::main() {
  World* w = World::current();
  if (!w) return nullptr;
  Camera* first = nullptr;
  // A tagged camera ends the search at once; the first enabled one is kept as the fallback in case
  // no tag turns up.
  for (Camera* camera : w->findComponents<Camera>()) {
    if (!camera->enabled()) continue;
    if (camera->object().compareTag("MainCamera")) return camera;
    if (!first) first = camera;
  }
  return first;
}

void Camera::setWindowSize(SurfaceSize size, bool landscapeOnly) {
  // A size with a zero or negative side, as a minimised window may report, is ignored along with
  // its landscapeOnly flag, so the last usable size stays.
  if (size.width > 0 && size.height > 0) sharedSurface() = {size, landscapeOnly};
}

SurfaceSize Camera::windowSize() {
  return sharedSurface().window;
}

SurfaceSize Camera::targetSize() {
  const SharedSurface& surface = sharedSurface();
  return surface.landscapeOnly ? landscapeBand(surface.window).size() : surface.window;
}

float Camera::aspect() const {
  const SurfaceSize size = targetSize();
  // Converted to float first, since integer division would turn 1280 / 720 into 1 instead of about
  // 1.78.
  return float(size.width) / float(size.height);
}

Mat4 Camera::viewMatrix() const {
  return viewFromPose(transform().position(), transform().rotation());
}

Mat4 Camera::projectionMatrix() const {
  return Mat4::perspective(fieldOfView, aspect(), nearClip, farClip);
}

Mat4 Camera::viewProjectionMatrix() const {
  // Matrices apply right to left: world to view, then view to clip.
  return projectionMatrix() * viewMatrix();
}

FrustumPlanes Camera::frustumPlanes() const {
  return frustumPlanesFrom(viewProjectionMatrix());
}

bool Camera::boxInView(Vec3 centre, Vec3 size) const {
  return boxTouchesFrustum(frustumPlanes(), centre, size);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  const SurfaceSize size = targetSize();
  const Mat4 view = viewMatrix();
  ScreenPoint s =
      worldToScreen(projectionMatrix() * view, view, world, float(size.width), float(size.height));
  return {s.x, s.y, s.depth};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  const SurfaceSize size = targetSize();
  const Mat4 view = viewMatrix();
  // Inverts the same product worldToScreenPoint uses, so a point makes the round trip only if
  // pose, lens and target size are unchanged in between.
  return screenToWorld((projectionMatrix() * view).inverse(), view.inverse(),
                       {screen.x, screen.y, screen.z}, float(size.width), float(size.height));
}

CameraView Camera::view() const {
  return {viewMatrix(), projectionMatrix(), transform().position()};
}

}  // namespace rs
