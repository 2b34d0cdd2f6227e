#include "platform/render/view_math.h"

#include "tests/platform/render/render_fixture.h"

namespace rs::testing {
namespace {

class ViewMathTest : public RenderTest {};

// Boxes around a camera at the origin looking along +Z, 60 degrees tall, 1.5 aspect, 0.1..100.
struct BoxCase {
  const char* name;
  Vec3 centre;
  Vec3 size;
  bool inside;
};
const BoxCase kBoxes[] = {
    {"dead ahead", {0, 0, 5}, {1, 1, 1}, true},
    {"far ahead", {0, 0, 80}, {2, 2, 2}, true},
    {"behind", {0, 0, -5}, {1, 1, 1}, false},
    {"beyond far plane", {0, 0, 120}, {1, 1, 1}, false},
    {"off to the left", {-12, 0, 5}, {1, 1, 1}, false},
    {"off to the right", {12, 0, 5}, {1, 1, 1}, false},
    {"above", {0, 9, 5}, {1, 1, 1}, false},
    {"below", {0, -9, 5}, {1, 1, 1}, false},
    {"straddles the left edge", {-4.33f, 0, 5}, {1, 1, 1}, true},
    {"straddles the top edge", {0, 2.89f, 5}, {1, 1, 1}, true},
    {"straddles the near plane", {0, 0, 0.1f}, {0.5f, 0.5f, 0.5f}, true},
    {"around the camera", {0, 0, 0}, {4, 4, 4}, true},
    {"just outside the right edge", {5.7f, 0, 5}, {1, 1, 1}, false},
};

TEST_F(ViewMathTest, FrustumTestAgreesWithWhatTheProjectionDraws) {
  GpuMesh box(makeBox());
  Material white = unlit({1, 1, 1, 1});
  for (const BoxCase& c : kBoxes) {
    FrameDescription frame = frameWithCamera();
    frame.drawSky = false;
    frame.items.push_back({&box, &white, Mat4::trs(c.centre, Quat::identity(), c.size)});
    PixelImage image = render(frame);
    bool drawn = false;
    for (size_t i = 0; i < image.rgba.size() && !drawn; i += 4) drawn = image.rgba[i] > 128;
    const CameraView& camera = frame.camera;
    FrustumPlanes planes = frustumPlanesFrom(camera.projection * camera.view);
    EXPECT_EQ(boxTouchesFrustum(planes, c.centre, c.size), c.inside) << c.name;
    // The render is the ground truth; the plane test must never drop a visible box.
    if (drawn) {
      EXPECT_TRUE(c.inside) << c.name << " was drawn";
    }
    // Boxes near the near plane may show no pixel yet be inside; the rest must agree exactly.
    if (c.centre.z > 1 && c.centre.z < 100) {
      EXPECT_EQ(drawn, c.inside) << c.name;
    }
  }
}

TEST(ViewMath, PlanesPointInwardsAndAreUnitLength) {
  CameraView camera;
  camera.view = viewFromPose({1, 2, 3}, Quat::fromEuler({10, 40, 0}));
  camera.projection = Mat4::perspective(50, 16.0f / 9, 0.3f, 50);
  const Mat4 viewProjection = camera.projection * camera.view;
  const Vec3 ahead = Vec3{1, 2, 3} + Quat::fromEuler({10, 40, 0}) * Vec3{0, 0, 10};
  for (const Plane& plane : frustumPlanesFrom(viewProjection)) {
    EXPECT_NEAR(plane.normal.length(), 1, 1e-4f);
    EXPECT_GT(plane.signedDistance(ahead), 0);
  }
}

TEST(ViewMath, WorldToScreenAndBackRoundTrips) {
  const Vec3 eye{0, 1.5f, 6};
  const Quat turn = Quat::fromEuler({8, 180, 0});
  const Mat4 view = viewFromPose(eye, turn);
  const Mat4 projection = Mat4::perspective(45, 1280.0f / 720, 0.1f, 200);
  const Mat4 viewProjection = projection * view;
  // Straight ahead lands in the middle of the screen at the distance travelled.
  ScreenPoint ahead = worldToScreen(viewProjection, view, eye + turn * Vec3{0, 0, 4}, 1280, 720);
  EXPECT_NEAR(ahead.x, 640, 0.01f);
  EXPECT_NEAR(ahead.y, 360, 0.01f);
  EXPECT_NEAR(ahead.depth, 4, 1e-4f);
  // The camera looks along -Z after its half turn: world -X is on the screen's right.
  EXPECT_GT(worldToScreen(viewProjection, view, {-1, 1, 0}, 1280, 720).x, 640);
  const Vec3 points[] = {{0, 0, 0}, {-2, 1, 1}, {3, 2.5f, -4}, {0.5f, 0, 3}};
  for (Vec3 p : points) {
    ScreenPoint s = worldToScreen(viewProjection, view, p, 1280, 720);
    Vec3 back = screenToWorld(viewProjection.inverse(), view.inverse(), s, 1280, 720);
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
    EXPECT_NEAR(back.z, p.z, 1e-3f);
  }
}

}  // namespace
}  // namespace rs::testing
