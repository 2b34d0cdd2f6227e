#include "platform/ui/ui_painter.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/gl_api.h"

namespace rs {
namespace {

const char* const kVertex = R"(
layout(location = 0) in vec2 aPosition;  // pixels
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uTargetSize;
uniform vec2 uOrigin;  // where canvas pixel (0, 0) lies in the window
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4((aPosition + uOrigin) / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uCoverage;  // glyph atlases hold coverage in one channel
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  vec4 c = uCoverage ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
  fragColor = vec4(c.rgb * c.a, c.a);  // premultiplied
}
)";

}  // namespace

UiPainter::UiPainter() = default;

UiPainter::~UiPainter() {
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
}

bool UiPainter::init(GlDialect dialect, std::string* error) {
  if (!program_.build("ui", dialect, "", kVertex, kFragment, error)) return false;
  const uint8_t white[4] = {255, 255, 255, 255};
  white_.upload(1, 1, TextureFormat::Rgba8, white, TextureFilter::Nearest, false);
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);
  return true;
}

void UiPainter::begin(SurfaceSize size, Vec2 origin) {
  size_ = size;
  drawCalls_ = 0;
  vertices_.clear();
  texture_ = nullptr;
  if (!program_.valid()) return;
  program_.use();
  glUniform2f(program_.uniform("uTargetSize"), float(size.width), float(size.height));
  glUniform2f(program_.uniform("uOrigin"), origin.x, origin.y);
  glUniform1i(program_.uniform("uTexture"), 0);
  glViewport(0, 0, size.width, size.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void UiPainter::select(const Texture& texture, Mode mode) {
  if (texture_ != &texture || mode_ != mode) {
    flush();
    texture_ = &texture;
    mode_ = mode;
  }
}

void UiPainter::quad(const PixelRect& r, const PixelRect& uv, Color c) {
  const Vertex a{r.x0, r.y0, uv.x0, uv.y0, c.r, c.g, c.b, c.a};
  const Vertex b{r.x1, r.y0, uv.x1, uv.y0, c.r, c.g, c.b, c.a};
  const Vertex d{r.x1, r.y1, uv.x1, uv.y1, c.r, c.g, c.b, c.a};
  const Vertex e{r.x0, r.y1, uv.x0, uv.y1, c.r, c.g, c.b, c.a};
  vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void UiPainter::rect(const PixelRect& r, Color colour) {
  select(white_, Mode::Rgba);
  quad(r, {0, 0, 1, 1}, colour);
}

void UiPainter::image(const Texture& texture, const PixelRect& r, Color colour,
                      const PixelRect& uv) {
  select(texture, Mode::Rgba);
  // Sprites are stored top row first; flip v so they stand upright on a y-up canvas.
  quad(r, {uv.x0, 1 - uv.y0, uv.x1, 1 - uv.y1}, colour);
}

void UiPainter::nineSlice(const Texture& texture, const PixelRect& r, const SliceBorders& borders,
                          float borderScale, Color colour) {
  const float w = float(std::max(1, texture.width())), h = float(std::max(1, texture.height()));
  // Corners shrink together when the rect is smaller than the two borders.
  float fit = 1;
  const float across = (borders.left + borders.right) * borderScale;
  const float up = (borders.bottom + borders.top) * borderScale;
  if (across > r.x1 - r.x0 && across > 0) fit = std::min(fit, (r.x1 - r.x0) / across);
  if (up > r.y1 - r.y0 && up > 0) fit = std::min(fit, (r.y1 - r.y0) / up);
  const float xs[4] = {r.x0, r.x0 + borders.left * borderScale * fit,
                       r.x1 - borders.right * borderScale * fit, r.x1};
  const float ys[4] = {r.y0, r.y0 + borders.bottom * borderScale * fit,
                       r.y1 - borders.top * borderScale * fit, r.y1};
  const float us[4] = {0, borders.left / w, 1 - borders.right / w, 1};
  const float vs[4] = {0, borders.bottom / h, 1 - borders.top / h, 1};  // from the bottom
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      image(texture, {xs[i], ys[j], xs[i + 1], ys[j + 1]}, colour,
            {us[i], vs[j], us[i + 1], vs[j + 1]});
    }
  }
}

void UiPainter::glyphs(GlyphAtlas& atlas, const std::vector<PlacedGlyph>& placed, Color colour,
                       Vec2 offset) {
  if (placed.empty()) return;
  select(atlas.texture(), Mode::Coverage);
  for (const PlacedGlyph& g : placed) {
    quad({g.x0 + offset.x, g.y0 + offset.y, g.x1 + offset.x, g.y1 + offset.y},
         {g.u0, g.v0, g.u1, g.v1}, colour);
  }
}

void UiPainter::flush() {
  if (vertices_.empty() || !texture_ || !program_.valid()) {
    vertices_.clear();
    return;
  }
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  if (vertices_.size() > capacity_) {
    capacity_ = std::max<size_t>(vertices_.size(), 6 * 256);
    glBufferData(GL_ARRAY_BUFFER, capacity_ * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, vertices_.size() * sizeof(Vertex), vertices_.data());
  texture_->bind(0);
  glUniform1i(program_.uniform("uCoverage"), mode_ == Mode::Coverage);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++drawCalls_;
  vertices_.clear();
}

void UiPainter::end() {
  flush();
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  texture_ = nullptr;
}

}  // namespace rs
