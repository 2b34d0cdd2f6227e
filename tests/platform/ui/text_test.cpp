#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text_layout.h"

namespace rs {
namespace {

std::shared_ptr<Font> loadOrFail(const std::string& path) {
  std::string error;
  auto font = Font::load(path, &error);
  EXPECT_TRUE(font) << error;
  return font;
}

TEST(FontMeasure, MonospaceAdvanceMatchesTheFontsDesign) {
  // DejaVu Sans Mono advances every glyph by 1233 of its 2048 units per em.
  auto mono = loadOrFail("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
  ASSERT_TRUE(mono);
  const float em = 20.48f;  // so one unit is 0.01 px
  EXPECT_NEAR(mono->measureLine(U"i", em), 12.33f, 0.01f);
  EXPECT_NEAR(mono->measureLine(U"iiii", em), 4 * 12.33f, 0.02f);
  EXPECT_NEAR(mono->measureLine(U"MWMW", em), 4 * 12.33f, 0.02f);
  EXPECT_EQ(mono->measureLine(U"", em), 0);
}

TEST(FontMeasure, WidthGrowsInProportionToSizeAndLength) {
  for (FontFace face : {FontFace::Title, FontFace::Body}) {
    auto font = fontFor(face);
    ASSERT_TRUE(font) << fontPath(face);
    const float small = font->measureLine(U"ROUND 1 FIGHT", 40);
    EXPECT_GT(small, 100);
    EXPECT_NEAR(font->measureLine(U"ROUND 1 FIGHT", 80), 2 * small, 0.01f * small);
    // Bebas Neue is a narrow display face: the same words take less room than in DejaVu Sans.
  }
  EXPECT_LT(fontFor(FontFace::Title)->measureLine(U"KNOCKOUT", 64),
            fontFor(FontFace::Body)->measureLine(U"KNOCKOUT", 64));
}

// An atlas is the smallest square that holds its glyphs: one far too large is cleared,
// packed and uploaded on every launch for nothing. Its glyph boxes stay inside it and apart.
TEST(FontAtlas, IsTheSmallestSquareThatHoldsEveryGlyph) {
  for (FontFace face : {FontFace::Title, FontFace::Body}) {
    auto font = fontFor(face);
    ASSERT_TRUE(font) << fontPath(face);
    for (float size : {20.0f, 43.0f, 73.0f, 120.0f}) {
      SCOPED_TRACE(fontPath(face) + " at " + std::to_string(size));
      const GlyphAtlas& atlas = font->atlas(size);
      ASSERT_EQ(atlas.width, atlas.height);
      const float side = static_cast<float>(atlas.width);
      double area = 0;  // texels the glyphs take with the two pixels kept between them
      std::vector<const GlyphBox*> boxes;
      for (const auto& [codepoint, box] : atlas.glyphs) {
        EXPECT_GE(box.u0, 0);
        EXPECT_LE(box.u1, 1);
        EXPECT_GE(box.v1, 0);
        EXPECT_LE(box.v0, 1);
        area += ((box.u1 - box.u0) * side + 2) * ((box.v0 - box.v1) * side + 2);
        if (box.u1 > box.u0) boxes.push_back(&box);
      }
      for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
          const GlyphBox &a = *boxes[i], &b = *boxes[j];
          EXPECT_FALSE(a.u0 < b.u1 && b.u0 < a.u1 && a.v1 < b.v0 && b.v1 < a.v0)
              << "glyph boxes overlap";
        }
      // Half the side would not do: the glyphs would fill at least three quarters of it, more
      // than packing loses. (A size-only guess made the 120 px title 4096 texels wide.)
      if (atlas.width > 128) {
        EXPECT_GT(area, 0.75 * (side / 2) * (side / 2));
      }
    }
  }
}

TEST(TextLayout, WrapsAtSpacesToFitAndAlignsEachLine) {
  auto font = fontFor(FontFace::Body);
  ASSERT_TRUE(font);
  TextLayoutOptions options;
  options.size = 24;
  options.wrap = true;
  options.horizontal = HorizontalAlign::Center;
  const TextBox box{100, 100, 200, 300};
  TextLayout layout = layoutText(*font, "the audience is settling in for the fight", box, options);
  ASSERT_GT(layout.lineWidths.size(), 1u);
  for (float width : layout.lineWidths) EXPECT_LE(width, 200.5f);
  // The first line is centred: its ink sits symmetrically in the box.
  float left = 1e9f, right = -1e9f;
  const float firstRowBottom = layout.glyphs.front().y0;
  for (const PlacedGlyph& g : layout.glyphs) {
    if (g.y0 < firstRowBottom - 10) break;
    left = std::min(left, g.x0);
    right = std::max(right, g.x1);
  }
  EXPECT_NEAR((left + right) / 2, 200, 3);
  // Top alignment: the first line's ascent touches the top of the box.
  EXPECT_LE(layout.glyphs.front().y1, 400.5f);
}

TEST(TextLayout, NewlinesAndAlignmentCases) {
  auto font = fontFor(FontFace::Title);
  ASSERT_TRUE(font);
  struct Case {
    HorizontalAlign align;
    float expectedLeft;  // pen start of the single line, given its width w
  };
  const float w = font->measureLine(U"FIGHT !", 50);
  const Case cases[] = {{HorizontalAlign::Left, 0},
                        {HorizontalAlign::Center, (400 - w) / 2},
                        {HorizontalAlign::Right, 400 - w}};
  for (const Case& c : cases) {
    TextLayoutOptions options;
    options.size = 50;
    options.horizontal = c.align;
    TextLayout layout = layoutText(*font, "FIGHT !", {0, 0, 400, 100}, options);
    ASSERT_FALSE(layout.glyphs.empty());
    EXPECT_NEAR(layout.glyphs.front().x0, c.expectedLeft, 4) << int(c.align);
  }
  TextLayoutOptions options;
  options.size = 30;
  TextLayout two = layoutText(*font, "A\nB", {0, 0, 400, 100}, options);
  ASSERT_EQ(two.lineWidths.size(), 2u);
  EXPECT_GT(two.glyphs[0].y0, two.glyphs[1].y1) << "the second line sits below the first";
}

TEST(Utf8, DecodesLatinAndReplacesBrokenBytes) {
  EXPECT_EQ(decodeUtf8("Caf\xC3\xA9"), U"Caf\u00E9");
  EXPECT_EQ(decodeUtf8("a\xFF"
                       "b"),
            U"a?b");
  EXPECT_EQ(decodeUtf8("\xC3"), U"?");  // cut short
}

TEST(FontLibrary, MissingFontIsOneClearErrorAndDrawsNothing) {
  const std::string original = fontPath(FontFace::Body);
  overrideFontPath(FontFace::Body, "/nonexistent/fonts/Missing.ttf");
  LogCapture capture;
  EXPECT_EQ(fontFor(FontFace::Body), nullptr);
  EXPECT_EQ(fontFor(FontFace::Body), nullptr);
  int errors = 0;
  for (const LogLine& line : capture.lines()) {
    if (line.error && line.text.find("/nonexistent/fonts/Missing.ttf") != std::string::npos)
      ++errors;
  }
  EXPECT_EQ(errors, 1);
  overrideFontPath(FontFace::Body, original);
  EXPECT_NE(fontFor(FontFace::Body), nullptr);
}

TEST(FontLoad, RejectsAFileThatIsNotAFont) {
  std::string error;
  EXPECT_EQ(Font::load("/etc/hostname", &error), nullptr);
  EXPECT_NE(error.find("/etc/hostname"), std::string::npos);
  EXPECT_NE(error.find("not a TrueType"), std::string::npos) << error;
}

}  // namespace
}  // namespace rs
