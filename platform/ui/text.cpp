/*
 * Measures and draws a label by turning its fields into layout options and handing the line
 * breaking and glyph placement to the text layout functions. Measuring works at scale 1 in canvas
 * units, while drawing multiplies every length by the canvas scale to get pixels.
 */
#include "platform/ui/text.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/ui/ui_rect.h"

namespace rs {

TextLayoutOptions Text::options(float scale) const {
  TextLayoutOptions o;
  o.size = fontSize * scale;
  o.wrap = wrap;
  o.lineSpacing = lineSpacing;
  // The anchors run row by row in a 3 by 3 grid: Right is 5, so 5 % 3 = 2 aligns right and 5 / 3 =
  // 1 aligns to the middle.
  const int a = static_cast<int>(alignment);
  o.horizontal = a % 3 == 0   ? HorizontalAlign::Left
                 : a % 3 == 1 ? HorizontalAlign::Center
                              : HorizontalAlign::Right;
  o.vertical = a / 3 == 0   ? VerticalAlign::Top
               : a / 3 == 1 ? VerticalAlign::Middle
                            : VerticalAlign::Bottom;
  return o;
}

float Text::preferredWidth() const {
  auto f = fontFor(font);
  if (!f) return 0;
  // Measured at canvas scale 1: widths are linear in the size.
  const auto* rect = getComponent<UiRect>();
  const float width = rect ? rect->rect().width() : 1e9f;
  TextLayoutOptions o = options(1);
  float widest = 0;
  for (const std::u32string& line : breakLines(*f, decodeUtf8(text), o, width)) {
    widest = std::max(widest, f->measureLine(line, o.size));
  }
  return widest;
}

float Text::preferredHeight() const {
  auto f = fontFor(font);
  if (!f) return 0;
  const auto* rect = getComponent<UiRect>();
  TextLayoutOptions o = options(1);
  const size_t lines =
      breakLines(*f, decodeUtf8(text), o, rect ? rect->rect().width() : 1e9f).size();
  // The first line counts from ascent to descent and each further one adds a line step. There is
  // at least one line, even for empty text, so the subtraction cannot wrap around.
  return f->ascent(o.size) - f->descent(o.size) + f->lineHeight(o.size) * lineSpacing * (lines - 1);
}

void Text::draw(UiDrawContext& context, const CanvasRect& rect) {
  const Color c = drawnColor();
  if (text.empty() || c.a <= 0) return;
  auto f = fontFor(font);
  if (!f) return;
  const PixelRect r = context.toPixels(rect);
  const TextLayoutOptions o = options(context.scale);
  const TextLayout layout = layoutText(*f, text, {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0}, o);
  // This must be the size used for the layout, because the placed glyphs carry coordinates into
  // that atlas.
  GlyphAtlas& atlas = f->atlas(o.size);
  if (shadowOffset.x != 0 || shadowOffset.y != 0) {
    Color s = shadowColor;
    // Shadow and outline fade with the label: a shadow alpha of 0.6 on a label at 0.5 draws at
    // 0.3.
    s.a *= c.a;
    context.painter.glyphs(atlas, layout.glyphs, s, shadowOffset * context.scale);
  }
  if (outlineWidth > 0) {
    Color ink = outlineColor;
    ink.a *= c.a;
    context.painter.glyphInk(atlas, layout.glyphs, ink, outlineWidth * context.scale);
  }
  context.painter.glyphs(atlas, layout.glyphs, c);
}

}  // namespace rs
