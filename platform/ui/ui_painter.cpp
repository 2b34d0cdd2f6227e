/*
 * Collects quads as vertices and sends them to OpenGL in batches, one draw call for each run of
 * quads that share a texture and a shader mode. Calls go begin, then any drawing methods, then
 * end, after a successful init. Each drawing method selects its texture and mode, which flushes
 * the pending batch if either changes, and then appends quads; end flushes the last batch. Shader
 * programs are built on demand and receive the target size and origin once per begin.
 */
#include "platform/ui/ui_painter.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/log.h"
#include "platform/render/gl_api.h"

namespace rs {
namespace {

// Maps pixels to clip space: with a target 200 wide and an origin of 50, x = 50 gives (50 + 50) /
// 200 * 2 - 1 = 0, the centre. The glyph box and ink step are flat because all corners of a quad
// carry the same values.
const char* const kVertex = R"(
layout(location = 0) in vec2 aPosition;  // pixels
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aGlyphBox;   // outlined glyphs: the glyph's atlas rectangle
layout(location = 4) in vec2 aInkStep;    // outlined glyphs: the ink width in atlas units
uniform vec2 uTargetSize;
uniform vec2 uOrigin;  // where canvas pixel (0, 0) lies in the window
out vec2 vUv;
out vec4 vColor;
flat out vec4 vGlyphBox;
flat out vec2 vInkStep;
void main() {
  vUv = aUv;
  vColor = aColor;
  vGlyphBox = aGlyphBox;
  vInkStep = aInkStep;
  gl_Position = vec4((aPosition + uOrigin) / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One program per mode (COVERAGE, INK or neither defined): a software rasteriser runs every
// side of a branch, so a mode uniform would make each sprite pixel pay for the ink's nine reads.
const char* const kFragment = R"(
in vec2 vUv;
in vec4 vColor;
flat in vec4 vGlyphBox;
flat in vec2 vInkStep;
uniform sampler2D uTexture;
out vec4 fragColor;

#if defined(INK)
// Glyph coverage at `uv`, nothing outside the glyph's own rectangle of the atlas.
float coverage(vec2 uv) {
  vec2 inside = step(vGlyphBox.xy, uv) * step(uv, vGlyphBox.zw);
  return texture(uTexture, uv).r * inside.x * inside.y;
}
#endif

void main() {
#if defined(COVERAGE)
  float a = vColor.a * texture(uTexture, vUv).r;  // glyph atlases hold coverage in one channel
  fragColor = vec4(vColor.rgb * a, a);
#elif defined(INK)
  // The ink is the glyph shifted eight ways, each laid over the last: the same blend as
  // drawing the eight copies one after another, in one pass.
  float d = 0.7;
  vec2 s = vInkStep;
  float clear = (1.0 - vColor.a * coverage(vUv + vec2(s.x, 0.0))) *
                (1.0 - vColor.a * coverage(vUv - vec2(s.x, 0.0))) *
                (1.0 - vColor.a * coverage(vUv + vec2(0.0, s.y))) *
                (1.0 - vColor.a * coverage(vUv - vec2(0.0, s.y))) *
                (1.0 - vColor.a * coverage(vUv + s * d)) *
                (1.0 - vColor.a * coverage(vUv - s * d)) *
                (1.0 - vColor.a * coverage(vUv + vec2(s.x, -s.y) * d)) *
                (1.0 - vColor.a * coverage(vUv - vec2(s.x, -s.y) * d));
  fragColor = vec4(vColor.rgb * (1.0 - clear), 1.0 - clear);
#else
  vec4 c = vColor * texture(uTexture, vUv);
  fragColor = vec4(c.rgb * c.a, c.a);  // premultiplied
#endif
}
)";

}  // namespace

UiPainter::UiPainter() = default;

// The names stay 0 if init was not run or failed early, so there is nothing to delete. Otherwise
// the GL context must still be current here.
UiPainter::~UiPainter() {
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
}

// Returns false before any vertex array or buffer exists if the sprite program does not build. The
// frame counters are both still 0 at that point, so program() writes no uniforms until begin has
// supplied a size.
bool UiPainter::init(GlDialect dialect, std::string* error) {
  dialect_ = dialect;
  // The sprite program up front, so a driver that cannot build it fails here, loudly.
  if (!program(Mode::Rgba, error)) return false;
  // A single white texel lets plain rectangles use the sprite program, since white times the
  // vertex colour is that colour.
  const uint8_t white[4] = {255, 255, 255, 255};
  white_.upload(1, 1, TextureFormat::Rgba8, white, TextureFilter::Nearest, false);
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glEnableVertexAttribArray(0);
  // The vertex array records these offsets together with the buffer bound above, so flush can
  // reuse them. Reallocating the buffer's storage later keeps its name, and the recorded setup
  // stays valid. Any change to Vertex must be matched here and in the vertex shader's locations.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, glyphBox)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, inkStep)));
  glBindVertexArray(0);
  return true;
}

void UiPainter::begin(SurfaceSize size, Vec2 origin) {
  size_ = size;
  drawCalls_ = 0;
  vertices_.clear();
  texture_ = nullptr;
  origin_ = origin;
  // A new number makes each mode's program fetch the size and origin again on its first use in
  // this frame.
  ++frame_;
  glViewport(0, 0, size.width, size.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // The shaders output colour already multiplied by alpha, so the source factor is one: white at
  // alpha 0.5 over black gives 0.5 + 0 * 0.5 = 0.5. Using source alpha here would darken it twice.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Returns the mode's program, building it on the first request, or null if the build failed. A
// failure is remembered, so it is neither retried nor reported again; the text goes to `error`
// when given, otherwise to the log.
const ShaderProgram* UiPainter::program(Mode mode, std::string* error) {
  ModeProgram& m = programs_[static_cast<size_t>(mode)];
  if (!m.program.valid() && !m.failed) {
    static constexpr const char* kNames[] = {"ui", "ui glyphs", "ui glyph ink"};
    static constexpr const char* kDefines[] = {"", "#define COVERAGE\n", "#define INK\n"};
    std::string text;
    const size_t i = static_cast<size_t>(mode);
    if (!m.program.build(kNames[i], dialect_, kDefines[i], kVertex, kFragment, &text)) {
      m.failed = true;  // logged once; what it would draw is skipped
      if (error) {
        *error = text;
      } else {
        logError("ui: " + text);
      }
    }
  }
  if (m.failed) return nullptr;
  // Uniform values stay with their program, so writing them once per frame is enough. The program
  // has to be in use before they are set.
  if (m.frame != frame_) {
    m.frame = frame_;
    m.program.use();
    glUniform2f(m.program.uniform("uTargetSize"), float(size_.width), float(size_.height));
    glUniform2f(m.program.uniform("uOrigin"), origin_.x, origin_.y);
    glUniform1i(m.program.uniform("uTexture"), 0);
  }
  return &m.program;
}

// Flushing comes before the change because flush draws with the current texture and mode. Sprite
// A, a rectangle and sprite A again therefore cost three draw calls, while neighbouring rectangles
// share one. The texture is held by address and must live until its batch is flushed.
void UiPainter::select(const Texture& texture, Mode mode) {
  if (texture_ != &texture || mode_ != mode) {
    flush();
    texture_ = &texture;
    mode_ = mode;
  }
}

// Appends two triangles, a b d and a d e, that share the diagonal a d. It relies on select having
// been called for the batch first.
void UiPainter::quad(const PixelRect& r, const PixelRect& uv, Color c, const GlyphInk& ink) {
  auto corner = [&](float x, float y, float u, float v) {
    return Vertex{x, y, u, v, c.r, c.g, c.b, c.a, ink.box, ink.step};
  };
  const Vertex a = corner(r.x0, r.y0, uv.x0, uv.y0), b = corner(r.x1, r.y0, uv.x1, uv.y0),
               d = corner(r.x1, r.y1, uv.x1, uv.y1), e = corner(r.x0, r.y1, uv.x0, uv.y1);
  vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void UiPainter::rect(const PixelRect& r, Color colour) {
  select(white_, Mode::Rgba);
  quad(r, {0, 0, 1, 1}, colour);
}

void UiPainter::image(const Texture& texture, const PixelRect& r, Color colour,
                      const PixelRect& uv) {
  // Here uv counts from the sprite's bottom: {0, 0, 1, 0.25} samples v from 1 to 0.75, the lowest
  // quarter of the picture.
  select(texture, Mode::Rgba);
  // Sprites are stored top row first; flip v so they stand upright on a y-up canvas.
  quad(r, {uv.x0, 1 - uv.y0, uv.x1, 1 - uv.y1}, colour);
}

void UiPainter::nineSlice(const Texture& texture, const PixelRect& r, const SliceBorders& borders,
                          float borderScale, Color colour) {
  // The floor of 1 keeps the divisions below defined for a texture without a size.
  const float w = float(std::max(1, texture.width())), h = float(std::max(1, texture.height()));
  // Corners shrink together when the rect is smaller than the two borders.
  float fit = 1;
  // For borders of 20 and 20 at scale 1 in a rect 30 wide, fit is 30 / 40 = 0.75. Both corners
  // become 15 wide and the middle column vanishes. The smaller fit of the two axes applies to
  // both, so corners keep their proportions.
  const float across = (borders.left + borders.right) * borderScale;
  const float up = (borders.bottom + borders.top) * borderScale;
  if (across > r.x1 - r.x0 && across > 0) fit = std::min(fit, (r.x1 - r.x0) / across);
  if (up > r.y1 - r.y0 && up > 0) fit = std::min(fit, (r.y1 - r.y0) / up);
  const float xs[4] = {r.x0, r.x0 + borders.left * borderScale * fit,
                       r.x1 - borders.right * borderScale * fit, r.x1};
  const float ys[4] = {r.y0, r.y0 + borders.bottom * borderScale * fit,
                       r.y1 - borders.top * borderScale * fit, r.y1};
  // The texture cuts ignore fit and borderScale, so a shrunken corner shows its whole picture
  // instead of a cropped part.
  const float us[4] = {0, borders.left / w, 1 - borders.right / w, 1};
  const float vs[4] = {0, borders.bottom / h, 1 - borders.top / h, 1};  // from the bottom
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // Columns or rows without extent come from zero borders or a tight fit.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      image(texture, {xs[i], ys[j], xs[i + 1], ys[j + 1]}, colour,
            {us[i], vs[j], us[i + 1], vs[j + 1]});
    }
  }
}

// Atlas coordinates are used as placed, without the vertical flip that image applies.
void UiPainter::glyphs(GlyphAtlas& atlas, const std::vector<PlacedGlyph>& placed, Color colour,
                       Vec2 offset) {
  if (placed.empty()) return;
  select(atlas.texture(), Mode::Coverage);
  for (const PlacedGlyph& g : placed) {
    quad({g.x0 + offset.x, g.y0 + offset.y, g.x1 + offset.x, g.y1 + offset.y},
         {g.u0, g.v0, g.u1, g.v1}, colour);
  }
}

void UiPainter::glyphInk(GlyphAtlas& atlas, const std::vector<PlacedGlyph>& placed, Color ink,
                         float inkWidth, Vec2 offset) {
  if (placed.empty()) return;
  select(atlas.texture(), Mode::GlyphInk);
  // Take w = 2 and a glyph 10 pixels wide covering u 0.2 to 0.3: du is 0.1 / 10 * 2 = 0.02, so the
  // quad is 14 wide and runs from u 0.18 to 0.32.
  const float w = inkWidth;
  for (const PlacedGlyph& g : placed) {
    if (g.x1 <= g.x0 || g.y1 <= g.y0) continue;  // a space: nothing to draw
    // The quad grows by the ink width on every side; its atlas coordinates run on past the
    // glyph's rectangle at the same rate, and the shader reads nothing out there.
    const float du = (g.u1 - g.u0) / (g.x1 - g.x0) * w, dv = (g.v1 - g.v0) / (g.y1 - g.y0) * w;
    GlyphInk glyphInk;
    // The shader tests lower corner first, so the box is sorted even if a coordinate runs
    // backwards across the glyph.
    glyphInk.box = {std::min(g.u0, g.u1), std::min(g.v0, g.v1), std::max(g.u0, g.u1),
                    std::max(g.v0, g.v1)};
    glyphInk.step = {du, dv};
    quad({g.x0 + offset.x - w, g.y0 + offset.y - w, g.x1 + offset.x + w, g.y1 + offset.y + w},
         {g.u0 - du, g.v0 - dv, g.u1 + du, g.v1 + dv}, ink, glyphInk);
  }
}

void UiPainter::flush() {
  const ShaderProgram* p = vertices_.empty() || !texture_ ? nullptr : program(mode_);
  // With nothing queued or no usable program the batch is dropped, so its vertices cannot leak
  // into the next one.
  if (!p) {
    vertices_.clear();
    return;
  }
  // program() activates a program only on its first use in a frame, so another mode's may be
  // active by now.
  p->use();
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  if (vertices_.size() > capacity_) {
    // The buffer only grows, starting at 1536 vertices or 256 quads, so most flushes just
    // overwrite its contents.
    capacity_ = std::max<size_t>(vertices_.size(), 6 * 256);
    glBufferData(GL_ARRAY_BUFFER, capacity_ * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, vertices_.size() * sizeof(Vertex), vertices_.data());
  texture_->bind(0);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++drawCalls_;
  vertices_.clear();
}

void UiPainter::end() {
  // The last batch needs the blend state that is switched off below.
  flush();
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  texture_ = nullptr;
}

}  // namespace rs
