// A camera: its pose is its object's transform (it looks along the transform's forward, +Z,
// with +Y up), its picture is `fieldOfView` degrees tall between `nearClip` and `farClip`
// metres, and its aspect is that of the surface it draws to.
//
// The main camera is the first active, enabled camera on an object tagged "MainCamera", or,
// when none is tagged, the first active, enabled camera.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/frame_description.h"
#include "platform/render/render_context.h"
#include "platform/render/view_math.h"

namespace rs {

class Camera : public Component {
 public:
  float fieldOfView = 60;  // degrees, vertical
  float nearClip = 0.1f;   // metres
  float farClip = 500;     // metres
  bool drawSky = true;
  Color clearColor{0.08f, 0.08f, 0.1f, 1};  // behind everything when drawSky is off

  static Camera* main();

  // The window's drawable size; the render system sets it, headless included, so the aspect is
  // right even when no frame is drawn. Before that it is 1280x720.
  static void setWindowSize(SurfaceSize size, bool landscapeOnly = true);
  static SurfaceSize windowSize();
  // What every camera and the UI draw to: the window's landscape band (all of a landscape
  // window; a 16:9 band across an upright one), or the whole window when not `landscapeOnly`.
  static SurfaceSize targetSize();

  float aspect() const;
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;
  Mat4 viewProjectionMatrix() const;
  // Recomputed from the camera's current pose on every call.
  FrustumPlanes frustumPlanes() const;
  // An axis-aligned world box (centre and full size) at least partly in view.
  bool boxInView(Vec3 centre, Vec3 size) const;
  // Screen points: x, y in pixels of the target from its bottom-left corner, z the depth in
  // metres in front of the camera (negative behind it).
  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;
  CameraView view() const;
};

}  // namespace rs
