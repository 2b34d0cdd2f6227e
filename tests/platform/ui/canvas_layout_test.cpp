/*
 * Builds small UI trees, lays them out for given screen sizes and compares the resulting rects,
 * pixels and text widths with numbers worked out by hand. Canvas coordinates start at the
 * bottom-left with y running up, while rendered images have their rows running down. Rects and
 * text widths need no renderer, just a layout call before they are read. The pixel tests install a
 * renderer first, then the UI system, then build their elements and read back an image. The screen
 * table is shared by the rect test and one pixel test, so a new row there must satisfy both.
 */
#include "tests/platform/ui/ui_world_fixture.h"

namespace rs::testing {
namespace {

struct LayoutCase {
  const char* name;
  RectLayout layout;
  // Expected rect as fractions and offsets of the canvas: x0 = fx0 * W + ox0, and so on.
  float fx0, ox0, fy0, oy0, fx1, ox1, fy1, oy1;
};

// A low edge is anchor * canvas + anchored position - pivot * size. For the pause button x0 = W -
// 40 - 200, hence fx0 = 1 and ox0 = -240. Where the two anchors differ, size is added to the span
// between them: the panel's -100 with a centred pivot leaves 50 free on both sides.
const LayoutCase kLayouts[] = {
    {"pause button pinned top-right",
     {{1, 1}, {1, 1}, {1, 1}, {-40, -40}, {200, 100}},
     1,
     -240,
     1,
     -140,
     1,
     -40,
     1,
     -40},
    {"panel stretched with a 50 inset",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}},
     0,
     50,
     0,
     50,
     1,
     -50,
     1,
     -50},
    {"bar centred at the bottom",
     {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {600, 40}},
     0.5f,
     -300,
     0,
     20,
     0.5f,
     300,
     0,
     60},
    {"left half, full height",
     {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}},
     0,
     0,
     0,
     0,
     0.5f,
     0,
     1,
     0},
    {"joystick bottom-left",
     {{0, 0}, {0, 0}, {0, 0}, {120, 80}, {300, 300}},
     0,
     120,
     0,
     80,
     0,
     420,
     0,
     380},
};

// The canvas size is the surface size divided by the scale. 2400x1080 gives sqrt(1.25 * 1) =
// 1.118034, so the canvas is 2400 / 1.118034 = 2146.6253 units wide.
struct ScreenCase {
  SurfaceSize size;
  float scale;  // target pixels per canvas unit
  float canvasWidth, canvasHeight;
};

// Matching width and height halfway: scale = sqrt(w/1920 * h/1080).
const ScreenCase kScreens[] = {
    {{1920, 1080}, 1.0f, 1920, 1080},
    {{1280, 720}, 2.0f / 3.0f, 1920, 1080},
    {{2400, 1080}, 1.118034f, 2146.6253f, 965.9813f},
};

class CanvasLayoutTest : public UiWorldTest {};

TEST_F(CanvasLayoutTest, AnchorsPlaceRectsRightOnEveryScreen) {
  Object* root = canvas();
  std::vector<UiRect*> rects;
  // The elements are made once and laid out again for each screen, so a layout that kept something
  // from the previous size would show up. They are pushed in table order, because the checks below
  // pair rects[i] with kLayouts[i].
  for (const LayoutCase& c : kLayouts) {
    rects.push_back(element(root, c.name, c.layout)->getComponent<UiRect>());
  }
  for (const ScreenCase& screen : kScreens) {
    auto* cv = root->getComponent<Canvas>();
    cv->layout(screen.size);
    EXPECT_NEAR(cv->scale(), screen.scale, 1e-4f) << screen.size.width;
    const float W = screen.canvasWidth, H = screen.canvasHeight;
    EXPECT_NEAR(cv->rect().width(), W, 0.01f);
    EXPECT_NEAR(cv->rect().height(), H, 0.01f);
    for (size_t i = 0; i < rects.size(); ++i) {
      const LayoutCase& c = kLayouts[i];
      const CanvasRect& r = rects[i]->rect();
      const std::string where = std::string(c.name) + " at " + std::to_string(screen.size.width);
      EXPECT_NEAR(r.x0, c.fx0 * W + c.ox0, 0.01f) << where;
      EXPECT_NEAR(r.y0, c.fy0 * H + c.oy0, 0.01f) << where;
      EXPECT_NEAR(r.x1, c.fx1 * W + c.ox1, 0.01f) << where;
      EXPECT_NEAR(r.y1, c.fy1 * H + c.oy1, 0.01f) << where;
    }
  }
}

TEST_F(CanvasLayoutTest, ChildrenAnchorToTheirParentsRect) {
  Object* root = canvas();
  Object* panel =
      element(root, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {800, 400}});
  // The anchor is the panel's bottom-right corner (1460, 340), and the offset puts the pivot at
  // (1440, 360). With the pivot at the rect's own bottom-right corner, 160x60 extends left to 1280
  // and up to 420.
  Object* ok = element(panel, "OK", {{1, 0}, {1, 0}, {1, 0}, {-20, 20}, {160, 60}});
  root->getComponent<Canvas>()->layout({1920, 1080});
  // Panel: centred at (1060, 540), so it spans x 660..1460, y 340..740.
  EXPECT_EQ(ok->getComponent<UiRect>()->rect(), (CanvasRect{1280, 360, 1440, 420}));
  // Its pivot is its bottom-right corner.
  EXPECT_EQ(ok->getComponent<UiRect>()->toLocal({1440, 360}), (Vec2{0, 0}));
  // Local points are measured from the pivot: 1360 - 1440 = -80 and 390 - 360 = 30.
  EXPECT_EQ(ok->getComponent<UiRect>()->toLocal({1360, 390}), (Vec2{-80, 30}));
}

TEST_F(CanvasLayoutTest, ImagesLandOnTheRightPixelsAtEachSize) {
  for (const ScreenCase& screen : kScreens) {
    // Plain assignment would construct the new world while the old one still lived, so the old one
    // is dropped first. The renderer pointer does not own anything and is cleared along with it.
    world.reset();  // one world at a time
    world = std::make_unique<World>();
    renderer = nullptr;
    // Dividing both sides by 8 divides the scale by 8 too, so the canvas keeps the size listed in
    // the table. All the listed sizes divide exactly.
    withRenderer({screen.size.width / 8, screen.size.height / 8});  // small, same aspect
    // Called directly because ui() remembers the first system it gets and would return that one
    // again after the world has been replaced.
    installUi(*world);
    Object* root = canvas();
    image(root, "Corner", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {240, 240}}, {1, 0, 0, 1});
    image(root, "Strip", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120}}, {0, 0, 1, 1});
    PixelImage shot = renderer->renderImage();
    ASSERT_FALSE(shot.empty());
    const float px = shot.width / screen.canvasWidth;  // pixels per canvas unit here
    // At 1920x1080 the image is 240x135 and px is 0.125, so canvas point (1820, 980) becomes
    // column 227 and row 134 - 122 = 12.
    auto at = [&](float cx, float cy) {  // canvas point to image pixel (image rows run down)
      return shot.at(int(cx * px), shot.height - 1 - int(cy * px));
    };
    const std::string where = std::to_string(screen.size.width);
    // The corner square is 240 units wide: 100 units in from the right is inside it and 300 is
    // outside. The strip is 120 units high, so y 60 hits it and y 180 misses.
    EXPECT_EQ(at(screen.canvasWidth - 100, screen.canvasHeight - 100), (Rgba8{255, 0, 0, 255}))
        << where;
    EXPECT_NE(at(screen.canvasWidth - 300, screen.canvasHeight - 100), (Rgba8{255, 0, 0, 255}))
        << where;
    EXPECT_EQ(at(screen.canvasWidth / 2, 60), (Rgba8{0, 0, 255, 255})) << where;
    EXPECT_NE(at(screen.canvasWidth / 2, 180), (Rgba8{0, 0, 255, 255})) << where;
    world.reset();
  }
}

TEST_F(CanvasLayoutTest, HiddenPanelsDrawNothingAndLaterSiblingsDrawOnTop) {
  withRenderer({192, 108});
  installUi(*world);
  Object* root = canvas();
  image(root, "Back", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {0, 1, 0, 1});
  // Both images cover the whole canvas, so the centre pixel (96, 54) shows whichever is drawn
  // last.
  Image* front = image(root, "Front", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {1, 0, 1, 1});
  EXPECT_EQ(renderer->renderImage().at(96, 54), (Rgba8{255, 0, 255, 255}));
  front->object().setActive(false);
  EXPECT_EQ(renderer->renderImage().at(96, 54), (Rgba8{0, 255, 0, 255}));
  front->object().setActive(true);
  front->color.a = 0.5f;
  // Half of magenta over green gives 127.5 in both red and green, and the tolerance absorbs
  // rounding.
  Rgba8 mixed = renderer->renderImage().at(96, 54);
  EXPECT_NEAR(mixed.r, 128, 2);
  EXPECT_NEAR(mixed.g, 128, 2);
}

TEST_F(CanvasLayoutTest, SliderFillFollowsTheValueInItsDirection) {
  Object* root = canvas();
  Object* bar = element(root, "Bar", {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 40}});
  // The fill's own layout is left empty, since the slider decides where it lies within the bar.
  Object* fill = element(bar, "Fill", {});
  auto* slider = bar->addComponent<Slider>();
  slider->fill = fill;
  struct Case {
    SliderDirection direction;
    float value;
    CanvasRect expected;
  };
  // The bar hangs from the canvas's top-left corner and covers x 0..400, y 1040..1080. A quarter
  // of 400 is 100 units, measured from the left or the right edge, and half of the 40 height ends
  // at 1060. The value 2 is clamped to 1 and fills the bar.
  const Case cases[] = {{SliderDirection::LeftToRight, 0.25f, {0, 1040, 100, 1080}},
                        {SliderDirection::RightToLeft, 0.25f, {300, 1040, 400, 1080}},
                        {SliderDirection::BottomToTop, 0.5f, {0, 1040, 400, 1060}},
                        {SliderDirection::LeftToRight, 2.0f, {0, 1040, 400, 1080}}};
  for (const Case& c : cases) {
    slider->direction = c.direction;
    slider->setValue(c.value);
    ui().layout({1920, 1080});
    EXPECT_EQ(fill->getComponent<UiRect>()->rect(), c.expected)
        << int(c.direction) << " " << c.value;
  }
  EXPECT_FLOAT_EQ(slider->value, 1) << "setValue clamps to the range";
}

TEST_F(CanvasLayoutTest, TextMeasuresInCanvasUnitsWhateverTheScreen) {
  Object* root = canvas();
  Object* label =
      element(root, "Title", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 200}});
  auto* text = label->addComponent<Text>();
  text->font = FontFace::Title;
  text->fontSize = 100;
  text->text = "FIGHT !";
  ui().layout({1920, 1080});
  const float atFullHd = text->preferredWidth();
  EXPECT_NEAR(atFullHd, fontFor(FontFace::Title)->measureLine(U"FIGHT !", 100), 0.01f);
  // This screen has the same 1920x1080 canvas at a scale of 2/3, so a width that leaked target
  // pixels would shrink here.
  ui().layout({1280, 720});
  EXPECT_FLOAT_EQ(text->preferredWidth(), atFullHd);
  text->text = "FIGHT !FIGHT !";
  // No layout runs after the text changes, so the width has to follow the new string by itself.
  // The factor is 1.9 to leave room for small differences where the two copies meet.
  EXPECT_GT(text->preferredWidth(), 1.9f * atFullHd);
}

}  // namespace
}  // namespace rs::testing
