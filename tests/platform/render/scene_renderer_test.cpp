/*
 * Draws hand-built frame descriptions straight through the scene renderer, with no world or
 * components, and judges the pixels and draw statistics that come back. A test fills a frame with
 * items, particles, sky and camera, then passes it to the fixture's render. Items point to their
 * mesh, material and joints, so these must outlive the call, and a change to them shows in the
 * next render of the same frame. lastStats describes only the latest render, so it has to be read
 * before rendering again.
 */
#include "platform/render/scene_renderer.h"

#include "tests/platform/render/render_fixture.h"

namespace rs::testing {
namespace {

// Needs strong red and weak green and blue, so white or a pale sky does not count as red.
bool isReddish(Rgba8 p) {
  return p.r > 150 && p.g < 90 && p.b < 90;
}
// Channel sum from 0 to 765, ignoring alpha.
int brightness(Rgba8 p) {
  return p.r + p.g + p.b;
}

class SceneRendererTest : public RenderTest {};

TEST_F(SceneRendererTest, RedToonBoxInFrontOfTheCameraIsRedAtTheCentre) {
  GpuMesh box(makeBox());
  Material red;
  red.baseColor = {0.9f, 0.1f, 0.1f, 1};
  FrameDescription frame = frameWithCamera();
  frame.items.push_back({&box, &red, Mat4::translation({0, 0, 4})});
  PixelImage image = render(frame);
  Rgba8 centre = image.at(image.width / 2, image.height / 2);
  EXPECT_TRUE(isReddish(centre)) << int(centre.r) << "," << int(centre.g) << "," << int(centre.b);
  // The corners still show the sky, so the box was drawn where the camera points, not everywhere.
  EXPECT_FALSE(isReddish(image.at(0, 0)));
  EXPECT_EQ(lastStats.drawCalls, 2);  // body and outline
}

TEST_F(SceneRendererTest, BoxBehindTheCameraIsNotDrawn) {
  GpuMesh box(makeBox());
  // Unlit and without an outline, so a box wrongly drawn would show as plain red.
  Material red = unlit({1, 0, 0, 1});
  FrameDescription frame = frameWithCamera();
  frame.items.push_back({&box, &red, Mat4::translation({0, 0, -4})});
  PixelImage image = render(frame);
  EXPECT_FALSE(isReddish(image.at(image.width / 2, image.height / 2)));
}

TEST_F(SceneRendererTest, SkyRunsFromHorizonToZenith) {
  FrameDescription frame = frameWithCamera();
  // With a 60 degree tall view, looking up 30 degrees puts the bottom row near the horizon and the
  // top row about 60 degrees up.
  frame.camera.view = viewFromPose({0, 0, 0}, Quat::fromEuler({-30, 0, 0}));  // look up a bit
  frame.sky.zenith = {0, 0, 1, 1};
  frame.sky.horizon = {1, 1, 1, 1};
  PixelImage image = render(frame);
  Rgba8 top = image.at(image.width / 2, 0), bottom = image.at(image.width / 2, image.height - 1);
  EXPECT_GT(top.b, 200);
  // Both sky colours have full blue, so red is the channel that tells them apart: 1 at the
  // horizon, 0 at the zenith.
  EXPECT_LT(top.r, bottom.r) << "the top of the view is closer to the zenith colour";
}

TEST_F(SceneRendererTest, SkyOffShowsTheClearColour) {
  FrameDescription frame = frameWithCamera();
  frame.drawSky = false;
  frame.clearColor = {0, 1, 0, 1};
  PixelImage image = render(frame);
  EXPECT_EQ(image.at(5, 5), (Rgba8{0, 255, 0, 255}));
  // One colour across the whole picture proves that no trace of the sky was drawn.
  EXPECT_EQ(image.distinctColours(), 1);
}

TEST_F(SceneRendererTest, OutlineInksTheSilhouetteOnlyWhenAsked) {
  // A small box is inked with its hull's back faces, a big one with fins on its edges: the
  // triangle counts tell which (12 for the body, then 12 of hull or two for each of 12 fins).
  struct Case {
    const char* what;
    Vec3 size;
    float distance;
    int triangles;
  };
  const Case cases[] = {{"small box, hull", {1, 1, 1}, 4, 24},
                        {"big box, fins", {6, 4, 0.5f}, 4.5f, 36}};
  for (const Case& c : cases) {
    GpuMesh box(makeBox(c.size));
    Material white;
    white.baseColor = {1, 1, 1, 1};
    white.outlineColor = {0, 0, 0, 1};
    white.outlineWidth = 100;  // about 3 pixels of this 64-row target
    FrameDescription frame = frameWithCamera();
    // Background and box are both white, so dark pixels can come only from the ink.
    frame.drawSky = false;
    frame.clearColor = {1, 1, 1, 1};
    // Turned a little, so the silhouette runs along the box's side edges too.
    frame.items.push_back(
        {&box, &white,
         Mat4::translation({0, 0, c.distance}) * Mat4::rotation(Quat::fromEuler({10, 10, 0}))});
    auto darkPixels = [](const PixelImage& image) {
      int count = 0;
      for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) count += brightness(image.at(x, y)) < 60;
      return count;
    };
    const PixelImage inked = render(frame);
    // Read before the second render, which replaces the statistics. For the big box, 12 body
    // triangles plus 12 edges of two triangles give 36.
    EXPECT_EQ(lastStats.triangles, c.triangles) << c.what;
    // The frame points to this material, so the same frame now renders without its outline.
    white.outline = false;
    const int plain = darkPixels(render(frame));
    EXPECT_GT(darkPixels(inked), 40) << c.what;
    EXPECT_GT(brightness(inked.at(kSize.width / 2, kSize.height / 2)), 60)
        << c.what << ": the ink stays off the box's face";
    EXPECT_EQ(plain, 0) << c.what;
  }
}

TEST_F(SceneRendererTest, ParticlesAreHiddenBehindSolidsAndAdditiveOnesBrighten) {
  GpuMesh box(makeBox({4, 4, 0.2f}));
  Material wall = unlit({0, 0, 0.5f, 1});
  FrameDescription frame = frameWithCamera();
  frame.drawSky = false;
  ParticleInstance glow;
  glow.size = 2;
  glow.color = {1, 0, 0, 1};
  glow.additive = true;
  // The wall's front face is at z 4.9: a glow at 3 is in front of it, and one moved to 7 is
  // behind.
  glow.position = {0, 0, 3};
  frame.particles.push_back(glow);
  frame.items.push_back({&box, &wall, Mat4::translation({0, 0, 5})});
  Rgba8 inFront = render(frame).at(kSize.width / 2, kSize.height / 2);
  EXPECT_GT(inFront.r, 200);
  EXPECT_GT(inFront.b, 100) << "additive keeps the wall's blue underneath";

  frame.particles[0].position = {0, 0, 7};
  Rgba8 behind = render(frame).at(kSize.width / 2, kSize.height / 2);
  EXPECT_LT(behind.r, 10);
  // The statistic counts the particles submitted, so a hidden one is still included.
  EXPECT_EQ(lastStats.particles, 1);
}

TEST_F(SceneRendererTest, BlobShadowDarkensTheGroundUnderIt) {
  GpuMesh floor(makePlane({20, 20}));
  GpuMesh disc(makePlane({2, 2}));
  Material ground = unlit({0.8f, 0.8f, 0.8f, 1});
  Material shadow;
  shadow.shading = Shading::BlobShadow;
  shadow.baseColor = {0, 0, 0, 0.8f};
  FrameDescription frame = frameWithCamera();
  frame.camera.position = {0, 3, 0};
  frame.camera.view = viewFromPose(frame.camera.position, Quat::fromEuler({90, 0, 0}));  // down
  frame.items.push_back({&floor, &ground, Mat4::identity()});
  // The unlit floor has the same brightness everywhere, so this one reading also serves for the
  // corner check below.
  const int lit = brightness(render(frame).at(kSize.width / 2, kSize.height / 2));
  frame.items.push_back({&disc, &shadow, Mat4::identity()});
  PixelImage image = render(frame);
  const int shaded = brightness(image.at(kSize.width / 2, kSize.height / 2));
  // Black at 0.8 opacity leaves a fifth of the floor's light, about 122 of 612, well under half.
  EXPECT_LT(shaded, lit / 2);
  EXPECT_EQ(brightness(image.at(1, 1)), lit) << "the disc fades out before its edge";
}

TEST_F(SceneRendererTest, SkinnedMeshFollowsItsJoints) {
  MeshData data = makeBox();
  // Every vertex gets the same default weights, so the whole box moves rigidly with the single
  // joint.
  data.skin.assign(data.vertices.size(), SkinWeights{});
  GpuMesh skinned(data);
  Material green = unlit({0, 1, 0, 1});
  FrameDescription frame = frameWithCamera();
  frame.drawSky = false;
  Mat4 joint = Mat4::translation({0, 0, 0});
  frame.items.push_back({&skinned, &green, Mat4::translation({0, 0, 4}), &joint, 1});
  EXPECT_GT(render(frame).at(kSize.width / 2, kSize.height / 2).g, 200);
  // The item holds the joint's address, so assigning here moves the box without rebuilding the
  // frame. Its lower side is then 2.5 above the view axis.
  joint = Mat4::translation({0, 3, 0});  // the joint lifts the whole mesh out of the centre
  EXPECT_LT(render(frame).at(kSize.width / 2, kSize.height / 2).g, 10);
}

TEST_F(SceneRendererTest, SameFrameRendersTheSamePixels) {
  GpuMesh sphere(makeSphere());
  Material blue;
  blue.baseColor = {0.2f, 0.3f, 1, 1};
  FrameDescription frame = frameWithCamera();
  frame.items.push_back({&sphere, &blue, Mat4::translation({0.3f, 0, 3})});
  // A particle over a shaded sphere and the sky, so a dependence on time or on the previous render
  // in any of them would change some byte.
  frame.particles.push_back({{0, 0.3f, 2}, 0.5f, 0.2f, {1, 1, 0, 1}, ParticleShape::Spark, false});
  PixelImage first = render(frame);
  PixelImage second = render(frame);
  EXPECT_EQ(first.rgba, second.rgba);
}

// Uses no fixture, since rendering before init must simply return empty statistics.
TEST(SceneRendererSetup, RendersNothingBeforeInit) {
  SceneRenderer renderer;
  FrameDescription frame;
  EXPECT_EQ(renderer.render(frame, {8, 8}).drawCalls, 0);
}

}  // namespace
}  // namespace rs::testing
