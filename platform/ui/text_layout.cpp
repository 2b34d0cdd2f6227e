/*
 * Splits text into lines, then walks each line with a pen to produce one textured box per visible
 * glyph. The same line breaking serves measuring and drawing, so both agree on where lines end.
 * Lines are stacked downwards from a top edge chosen by the vertical alignment, each with its own
 * horizontal start.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>

namespace rs {

std::vector<std::u32string> breakLines(const Font& font, const std::u32string& text,
                                       const TextLayoutOptions& options, float maxWidth) {
  std::vector<std::u32string> lines;
  size_t start = 0;
  while (true) {
    const size_t newline = text.find(U'\n', start);
    const std::u32string paragraph = text.substr(
        start, newline == std::u32string::npos ? std::u32string::npos : newline - start);
    // Without wrapping the width is ignored and runs of spaces are kept as they are.
    if (!options.wrap) {
      lines.push_back(paragraph);
    } else {
      // Greedy: as many whole words per line as fit; a word longer than the line stands alone.
      std::u32string line;
      size_t at = 0;
      // The bound includes the end, so a trailing space or an empty paragraph yields one last
      // empty word; at then passes the end and the loop stops.
      while (at <= paragraph.size()) {
        size_t space = paragraph.find(U' ', at);
        if (space == std::u32string::npos) space = paragraph.size();
        const std::u32string word = paragraph.substr(at, space - at);
        at = space + 1;
        // Repeated spaces give empty words; dropping them leaves single spaces between the words
        // of a wrapped line.
        if (word.empty()) continue;
        std::u32string candidate = line;
        if (!candidate.empty()) candidate.push_back(U' ');
        candidate += word;
        if (line.empty() || font.measureLine(candidate, options.size) <= maxWidth) {
          line = std::move(candidate);
        } else {
          lines.push_back(std::move(line));
          line = word;
        }
      }
      // This also runs for an empty paragraph, so a blank line in the text keeps its place in the
      // block.
      lines.push_back(std::move(line));
    }
    if (newline == std::u32string::npos) break;
    start = newline + 1;
  }
  return lines;
}

TextLayout layoutText(Font& font, const std::string& utf8, const TextBox& box,
                      const TextLayoutOptions& options) {
  TextLayout layout;
  const std::u32string text = decodeUtf8(utf8);
  const std::vector<std::u32string> lines = breakLines(font, text, options, box.width);
  const float size = options.size;
  const float lineStep = font.lineHeight(size) * options.lineSpacing;
  const float blockHeight = font.ascent(size) - font.descent(size) + lineStep * (lines.size() - 1);
  layout.height = blockHeight;
  float top = box.y + box.height;  // VerticalAlign::Top
  // Half the spare height goes above the block: with y 0, box height 100 and block height 40, top
  // is 70 and the block ends at 30.
  if (options.vertical == VerticalAlign::Middle) top = box.y + (box.height + blockHeight) * 0.5f;
  if (options.vertical == VerticalAlign::Bottom) top = box.y + blockHeight;

  GlyphAtlas& atlas = font.atlas(size);
  // Glyph boxes are in pixels at the atlas's own size; an atlas of 32 used for size 40 would scale
  // them by 1.25.
  const float scale = size / atlas.pixelSize;
  float baseline = top - font.ascent(size);
  for (const std::u32string& line : lines) {
    const float width = font.measureLine(line, size);
    layout.lineWidths.push_back(width);
    layout.width = std::max(layout.width, width);
    float pen = box.x;
    if (options.horizontal == HorizontalAlign::Center) pen = box.x + (box.width - width) * 0.5f;
    if (options.horizontal == HorizontalAlign::Right) pen = box.x + box.width - width;
    for (size_t i = 0; i < line.size(); ++i) {
      const uint32_t c = Font::covered(line[i]) ? line[i] : U'?';
      auto found = atlas.glyphs.find(c);
      // A space or a glyph absent from the atlas places no box, but the pen still advances below.
      if (found != atlas.glyphs.end() && c != U' ') {
        const GlyphBox& g = found->second;
        layout.glyphs.push_back({pen + g.x0 * scale, baseline + g.y0 * scale, pen + g.x1 * scale,
                                 baseline + g.y1 * scale, g.u0, g.v0, g.u1, g.v1});
      }
      pen += font.advance(c, size);
      // Kerning belongs to a pair, so the last character of a line adds none.
      if (i + 1 < line.size()) pen += font.kerning(line[i], line[i + 1], size);
    }
    baseline -= lineStep;
  }
  return layout;
}

}  // namespace rs
