// A TrueType / OpenType (CFF) font read with stb_truetype: metrics and kerning for measuring on
// the CPU, and glyph atlases baked per pixel size for drawing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/texture.h"

namespace rs {

struct GlyphBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen, pixels, y up
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates
  float advance = 0;
};

// The glyphs of one pixel size, packed into a single-channel texture.
class GlyphAtlas {
 public:
  float pixelSize = 0;
  int width = 0, height = 0;
  std::vector<uint8_t> coverage;  // width * height
  std::map<uint32_t, GlyphBox> glyphs;
  // Uploaded on first use, since measuring needs no GL context.
  const Texture& texture();

 private:
  std::unique_ptr<Texture> texture_;
};

class Font {
 public:
  // Reads the whole file. Null and `error` naming the file when it is missing or not a font.
  static std::shared_ptr<Font> load(const std::string& path, std::string* error);
  ~Font();

  const std::string& path() const { return path_; }
  // Pixels, for text whose em is `pixelSize` tall (the size a Text component asks for).
  float ascent(float pixelSize) const;
  float descent(float pixelSize) const;  // negative: below the baseline
  float lineHeight(float pixelSize) const;
  // Advance and kerning of one line (no newlines), pixels.
  float measureLine(std::u32string_view line, float pixelSize) const;
  float kerning(uint32_t left, uint32_t right, float pixelSize) const;
  float advance(uint32_t codepoint, float pixelSize) const;

  // Atlases are cached by whole pixel sizes; glyph boxes are scaled to the exact size asked.
  GlyphAtlas& atlas(float pixelSize);
  // Code points the atlases hold; others draw as '?'.
  static bool covered(uint32_t codepoint);

 private:
  Font() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string path_;
  std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
};

std::u32string decodeUtf8(std::string_view text);

}  // namespace rs
