// Places the glyphs of a text inside a rectangle: lines split at newlines and, when asked, at
// spaces to fit the width; each line aligned left, centred or right; the block aligned top,
// middle or bottom. Coordinates are pixels with y up.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/font.h"

namespace rs {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextBox {
  float x = 0, y = 0, width = 0, height = 0;  // bottom-left corner and size, pixels
};

struct PlacedGlyph {
  float x0, y0, x1, y1;  // pixels
  float u0, v0, u1, v1;
};

struct TextLayoutOptions {
  float size = 32;  // em, pixels
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  bool wrap = false;
  float lineSpacing = 1.0f;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<float> lineWidths;
  float width = 0;   // widest line
  float height = 0;  // all lines
};

// Splits into lines only (no placement), for measuring.
std::vector<std::u32string> breakLines(const Font& font, const std::u32string& text,
                                       const TextLayoutOptions& options, float maxWidth);
TextLayout layoutText(Font& font, const std::string& utf8, const TextBox& box,
                      const TextLayoutOptions& options);

}  // namespace rs
