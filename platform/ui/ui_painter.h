// Draws the UI as batched, blended 2D quads in target pixels (origin bottom-left, y up): solid
// rectangles, sprites (optionally nine-sliced) and glyph runs. Quads are drawn in the order they
// are given, which is the canvas's hierarchy order.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/render_context.h"
#include "platform/render/shader_program.h"
#include "platform/render/texture.h"
#include "platform/ui/text_layout.h"

namespace rs {

struct PixelRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Border widths of a nine-slice sprite, in the sprite's own pixels.
struct SliceBorders {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

class UiPainter {
 public:
  UiPainter();
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  bool init(GlDialect dialect, std::string* error);
  // Draws over the whole `window`; canvas pixels start at `origin` in it.
  void begin(SurfaceSize window, Vec2 origin = {});
  void rect(const PixelRect& r, Color colour);
  void image(const Texture& texture, const PixelRect& r, Color colour,
             const PixelRect& uv = {0, 0, 1, 1});
  // Corners keep their size (borders × `borderScale` pixels), edges and centre stretch.
  void nineSlice(const Texture& texture, const PixelRect& r, const SliceBorders& borders,
                 float borderScale, Color colour);
  void glyphs(GlyphAtlas& atlas, const std::vector<PlacedGlyph>& glyphs, Color colour,
              Vec2 offset = {});
  // The ink line `inkWidth` pixels wide around glyphs, one quad each: the same picture as the
  // glyphs in `ink` shifted eight ways (across, up and down, and the diagonals at 0.7 of the
  // width). The glyphs themselves go over it afterwards.
  void glyphInk(GlyphAtlas& atlas, const std::vector<PlacedGlyph>& glyphs, Color ink,
                float inkWidth, Vec2 offset = {});
  void end();

  int drawCalls() const { return drawCalls_; }

 private:
  enum class Mode { Rgba, Coverage, GlyphInk };
  // An outlined glyph's rectangle in the atlas and its ink width in atlas units.
  struct GlyphInk {
    std::array<float, 4> box{};
    std::array<float, 2> step{};
  };
  struct Vertex {
    float x, y, u, v, r, g, b, a;
    std::array<float, 4> glyphBox;
    std::array<float, 2> inkStep;
  };
  void quad(const PixelRect& r, const PixelRect& uv, Color c) { quad(r, uv, c, GlyphInk()); }
  void quad(const PixelRect& r, const PixelRect& uv, Color c, const GlyphInk& ink);
  void select(const Texture& texture, Mode mode);
  void flush();

  // Built on first use; `frame` is the begin() whose target size and origin it holds.
  struct ModeProgram {
    ShaderProgram program;
    uint64_t frame = 0;
    bool failed = false;
  };
  const ShaderProgram* program(Mode mode, std::string* error = nullptr);

  GlDialect dialect_ = GlDialect::Es300;
  std::array<ModeProgram, 3> programs_;
  uint64_t frame_ = 0;
  Vec2 origin_;
  Texture white_;
  unsigned vertexArray_ = 0, vertexBuffer_ = 0;
  size_t capacity_ = 0;
  std::vector<Vertex> vertices_;
  const Texture* texture_ = nullptr;
  Mode mode_ = Mode::Rgba;
  SurfaceSize size_;
  int drawCalls_ = 0;
};

}  // namespace rs
