/*
 * Draws quads, a nine-slice sprite and text with UiPainter into an offscreen target, then reads
 * the pixels back and checks them. Drawing goes between begin() and end(), and pixels and draw
 * counts are read after end(). Painter coordinates have y running up, whereas image rows run down
 * from the top.
 */
#include "platform/ui/ui_painter.h"

#include <gtest/gtest.h>

#include "platform/render/render_target.h"
#include "platform/ui/font_library.h"
#include "tests/platform/render/render_fixture.h"

namespace rs::testing {
namespace {

class UiPainterTest : public RenderTest {
 protected:
  // The target is bound before the clear because the clear draws into whatever is bound.
  void SetUp() override {
    RenderTest::SetUp();
    std::string error;
    ASSERT_TRUE(painter.init(GlDialect::Es300, &error)) << error;
    target.bind();
    glClearBlack();
  }
  static void glClearBlack();
  UiPainter painter;
};

// Clears by rendering an empty frame with the sky off, which leaves opaque black.
void UiPainterTest::glClearBlack() {
  FrameDescription frame;
  frame.drawSky = false;
  GlEnvironment::get().renderer.render(frame, kSize);
}

TEST_F(UiPainterTest, LaterQuadsCoverEarlierOnesAndAlphaBlends) {
  painter.begin(kSize);
  painter.rect({0, 0, 96, 64}, {1, 0, 0, 1});
  painter.rect({0, 0, 48, 64}, {0, 0, 1, 1});
  painter.rect({48, 0, 96, 32}, {0, 1, 0, 0.5f});
  painter.end();
  PixelImage image = target.readPixels();
  EXPECT_EQ(image.at(10, 10), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(image.at(80, 10), (Rgba8{255, 0, 0, 255})) << "top half of the right side: red";
  // Row 50 of 64 is y 13, inside the green quad's 0..32. Half green over red gives about 128 in
  // both channels.
  Rgba8 mixed = image.at(80, 50);  // bottom right (image rows run top-down)
  EXPECT_NEAR(mixed.r, 128, 2);
  EXPECT_NEAR(mixed.g, 128, 2);
  EXPECT_EQ(painter.drawCalls(), 1) << "solid quads share one batch";
}

TEST_F(UiPainterTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
  // 3x3 sprite: red corners, green edges, blue centre; one-pixel borders.
  PixelImage sprite;
  sprite.width = sprite.height = 3;
  const Rgba8 r{255, 0, 0, 255}, g{0, 255, 0, 255}, b{0, 0, 255, 255};
  const Rgba8 cells[9] = {r, g, r, g, b, g, r, g, r};
  for (const Rgba8& c : cells) sprite.rgba.insert(sprite.rgba.end(), {c.r, c.g, c.b, c.a});
  Texture texture;
  // Nearest filtering keeps the three colours unmixed when the sprite is enlarged, so exact
  // comparisons hold.
  texture.upload(sprite, TextureFilter::Nearest, false);
  painter.begin(kSize);
  painter.nineSlice(texture, {8, 8, 88, 56}, {1, 1, 1, 1}, 8, {1, 1, 1, 1});
  painter.end();
  PixelImage image = target.readPixels();
  // This pixel is two in from the rect's corner, so it is red only if the one-pixel border is
  // drawn enlarged.
  EXPECT_EQ(image.at(10, 10), r) << "top-left corner";
  EXPECT_EQ(image.at(86, 54), r) << "bottom-right corner";
  EXPECT_EQ(image.at(48, 10), g) << "top edge";
  EXPECT_EQ(image.at(10, 32), g) << "left edge";
  EXPECT_EQ(image.at(48, 32), b) << "centre";
  EXPECT_EQ(image.at(4, 4), (Rgba8{0, 0, 0, 255})) << "outside the rect";
}

TEST_F(UiPainterTest, DrawnTextInkSpansTheMeasuredWidth) {
  auto font = fontFor(FontFace::Body);
  ASSERT_TRUE(font);
  TextLayoutOptions options;
  options.size = 20;
  TextLayout layout = layoutText(*font, "HHHH", {4, 0, 90, 60}, options);
  painter.begin(kSize);
  painter.glyphs(font->atlas(20), layout.glyphs, {1, 1, 1, 1});
  painter.end();
  PixelImage image = target.readPixels();
  // If nothing is drawn these starting values give a negative width, and the first check below
  // fails.
  int left = kSize.width, right = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.at(x, y).r > 100) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  const float measured = font->measureLine(U"HHHH", 20);
  // H has small equal side bearings: the ink is the advance minus about two of them.
  EXPECT_GE(right - left + 1, measured - 6);
  // The extra pixel allows for partly covered columns at the ends of the ink.
  EXPECT_LE(right - left + 1, measured + 1);
  EXPECT_NEAR(left, 4 + 2, 2) << "the pen starts at the box's left edge";
}

}  // namespace
}  // namespace rs::testing
