/*
 * Checks how a window is fitted with a landscape band: the band's rectangle, the mapping of window
 * positions into it, and the pixels drawn in and around it. The first two tests call plain
 * functions, while the last renders a scene offscreen and reads the image back. Window size is
 * static state on Camera, so that test has to leave a landscape size behind.
 */
#include "platform/render/letterbox.h"

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "tests/platform/render/offscreen_renderer.h"

namespace rs::testing {
namespace {

TEST(LetterboxTest, OnlyAWindowTallerThanWideGetsABand) {
  struct Case {
    SurfaceSize window;
    SurfaceRect band;
  };
  // An upright window keeps its width and gets a 16:9 band. For 1080 x 2400 the height is 1080 * 9
  // / 16 = 607.5, rounded to 608, and the top is (2400 - 608) / 2 = 896. An odd remainder rounds
  // down: (1280 - 405) / 2 gives 437.
  for (const Case& c : {
           Case{{1280, 720}, {0, 0, 1280, 720}},
           Case{{2400, 1080}, {0, 0, 2400, 1080}},  // 20:9 keeps the whole window
           Case{{960, 720}, {0, 0, 960, 720}},      // 4:3 as well
           Case{{1080, 1080}, {0, 0, 1080, 1080}},  // square is not upright
           Case{{1080, 2400}, {0, 896, 1080, 608}},
           Case{{720, 1280}, {0, 437, 720, 405}},
           Case{{1080, 1081}, {0, 236, 1080, 608}},
       }) {
    EXPECT_EQ(landscapeBand(c.window), c.band) << c.window.width << "x" << c.window.height;
  }
}

TEST(LetterboxTest, WindowPositionsMapIntoTheBandAndBarsFallOutsideIt) {
  const SurfaceSize upright{1080, 2400};  // band rows 896..1504 from the top
  struct Case {
    Vec2 window;
    Vec2 band;
    bool inside;
  };
  for (const Case& c : {
           Case{{0.5f, 0.5f}, {0.5f, 0.5f}, true},
           Case{{0.25f, 896.0f / 2400}, {0.25f, 0}, true},            // the band's top edge
           Case{{1.0f, 1504.0f / 2400}, {1.0f, 1}, true},             // its bottom-right corner
           Case{{0.5f, 0.1f}, {0.5f, (240 - 896) / 608.0f}, false},   // the top bar
           Case{{0.5f, 0.9f}, {0.5f, (2160 - 896) / 608.0f}, false},  // the bottom bar
       }) {
    // Positions in the bars are not clamped: window y 0.1 is row 240, which maps to about -1.08.
    // insideBand depends on such values, and counts both edges as inside.
    const Vec2 mapped = windowToBand(c.window, upright);
    EXPECT_NEAR(mapped.x, c.band.x, 1e-4f);
    EXPECT_NEAR(mapped.y, c.band.y, 1e-4f) << "window y " << c.window.y;
    EXPECT_EQ(insideBand(mapped), c.inside) << "window y " << c.window.y;
  }
  // A landscape window is all band: positions pass through unchanged.
  const Vec2 corner = windowToBand({0.9f, 0.05f}, {2400, 1080});
  EXPECT_FLOAT_EQ(corner.x, 0.9f);
  EXPECT_FLOAT_EQ(corner.y, 0.05f);
}

TEST(LetterboxTest, AnUprightWindowDrawsTheSceneInTheBandBetweenBlackBars) {
  World world;
  registerRenderTypes();
  std::string error;
  RenderSystem* renderer = installOffscreenRenderer(world, {60, 120}, &error);
  ASSERT_TRUE(renderer) << error;
  // Blue appears in no expectation, so a clear that spills into the bars, or a box that fails to
  // fill the view, shows up.
  world.createObject("Camera")->addComponent<Camera>()->clearColor = {0, 0, 1, 1};
  Object* box = world.createObject("Box");
  box->transform().setPosition({0, 0, 2});
  box->transform().setLocalScale({20, 20, 1});  // fills the camera's view
  auto* mesh = box->addComponent<MeshRenderer>();
  mesh->mesh = "box";
  mesh->material.shading = Shading::Unlit;
  mesh->material.baseColor = {1, 0, 0, 1};

  const PixelImage image = renderer->renderImage();
  ASSERT_EQ(image.width, 60);
  ASSERT_EQ(image.height, 120);
  EXPECT_EQ(Camera::targetSize(), (SurfaceSize{60, 34})) << "cameras aim for the band's aspect";
  // Rows 43 to 76: 60 * 9 / 16 rounds to 34, and (120 - 34) / 2 is 43.
  const SurfaceRect band = landscapeBand({60, 120});
  const Rgba8 black{0, 0, 0, 255}, red{255, 0, 0, 255};
  EXPECT_EQ(image.at(30, 2), black) << "top bar";
  EXPECT_EQ(image.at(30, 117), black) << "bottom bar";
  EXPECT_EQ(image.at(30, 60), red) << "the band's centre";
  EXPECT_EQ(image.at(1, band.y + 1), red) << "the band's first rows";
  EXPECT_EQ(image.at(58, band.y + band.height - 2), red) << "and its last";
  EXPECT_EQ(image.at(30, band.y - 1), black) << "just above the band";
  Camera::setWindowSize({1280, 720});
}

}  // namespace
}  // namespace rs::testing
