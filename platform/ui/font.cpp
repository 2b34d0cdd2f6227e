/*
 * Loads a font file, measures text from its metrics and bakes glyph atlases on demand. Measuring
 * reads the font's own tables and scales the result, with no atlas involved. Drawing goes through
 * atlas, which rounds the size, finds a square that holds the glyphs, packs them and caches the
 * result for later calls. decodeUtf8 turns bytes into the code points these methods take.
 */
#include "platform/ui/font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace rs {
namespace {

// Printable ASCII and Latin-1: every text the game and its names use.
constexpr uint32_t kRanges[][2] = {{32, 127}, {160, 256}};
constexpr int kGlyphPadding = 2;  // pixels between glyphs, so filtering never bleeds across
constexpr int kLargestAtlas = 4096;

// The smallest square side (a power of two from 128) whose packing holds every glyph of the
// ranges at `pixelSize`; only the glyphs' boxes are packed here, nothing is drawn. A square
// larger than needed costs its clearing, packing and upload on every launch: a guess from the
// size alone made the 120 px title a 4096 x 4096 texture where 1024 x 1024 holds it.
int smallestAtlasSide(const stbtt_fontinfo& info, int pixelSize, int oversampling) {
  std::vector<stbtt_packedchar> glyphs;
  for (const auto& range : kRanges) glyphs.resize(glyphs.size() + (range[1] - range[0]));
  std::vector<stbtt_pack_range> ranges;
  size_t first = 0;
  for (const auto& range : kRanges) {
    stbtt_pack_range r{};
    // STBTT_POINT_SIZE makes stb map the em, not the ascent-to-descent height, to this size, as
    // atlas does when it packs.
    r.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
    r.first_unicode_codepoint_in_range = static_cast<int>(range[0]);
    r.num_chars = static_cast<int>(range[1] - range[0]);
    r.chardata_for_range = glyphs.data() + first;
    first += static_cast<size_t>(r.num_chars);
    ranges.push_back(r);
  }
  std::vector<stbrp_rect> boxes(glyphs.size());
  int side = 128;
  // Tries 128, 256 and so on up to 2048; if none of them fits, the loop ends with 4096, which is
  // returned without a trial.
  for (; side < kLargestAtlas; side *= 2) {
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, nullptr, side, side, 0, kGlyphPadding, nullptr)) break;
    stbtt_PackSetOversampling(&pack, oversampling, 1);
    const int count = stbtt_PackFontRangesGatherRects(
        &pack, &info, ranges.data(), static_cast<int>(ranges.size()), boxes.data());
    stbtt_PackFontRangesPackRects(&pack, boxes.data(), count);
    stbtt_PackEnd(&pack);
    if (std::all_of(boxes.begin(), boxes.begin() + count,
                    [](const stbrp_rect& box) { return box.was_packed != 0; }))
      break;
  }
  return side;
}

}  // namespace

// info keeps pointers into bytes, so bytes must stay alive and unchanged for as long as info is
// used.
struct Font::Impl {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
  float scaleFor(float pixelSize) const {
    return stbtt_ScaleForMappingEmToPixels(&info, pixelSize);
  }
};

// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

// Upper bounds are exclusive: 126 and 255 are covered, 127 and 159 are not.
bool Font::covered(uint32_t c) {
  for (const auto& r : kRanges)
    if (c >= r[0] && c < r[1]) return true;
  return false;
}

std::shared_ptr<Font> Font::load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "font '" + path + "': cannot open (" + std::strerror(errno) + ")";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0);
  if (impl->bytes.size() < 12 || offset < 0 ||
      !stbtt_InitFont(&impl->info, impl->bytes.data(), offset)) {
    if (error) *error = "font '" + path + "': not a TrueType or OpenType font";
    return nullptr;
  }
  // These are unscaled font units; the getters scale them on each call, so one loaded font serves
  // all sizes.
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  // The constructor is private, so make_shared could not call it.
  std::shared_ptr<Font> font(new Font());
  font->impl_ = std::move(impl);
  font->path_ = path;
  return font;
}

float Font::ascent(float size) const {
  return impl_->ascent * impl_->scaleFor(size);
}
float Font::descent(float size) const {
  return impl_->descent * impl_->scaleFor(size);
}
// Descent is subtracted because it is negative: 800, -200 and a gap of 100 in a 1000-unit em give
// 1100 units, or 22 pixels at size 20.
float Font::lineHeight(float size) const {
  return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->scaleFor(size);
}

float Font::advance(uint32_t c, float size) const {
  // Measures the '?' that is drawn in its place.
  if (!covered(c)) c = '?';
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(c), &advance, &bearing);
  return advance * impl_->scaleFor(size);
}

float Font::kerning(uint32_t left, uint32_t right, float size) const {
  return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left),
                                       static_cast<int>(right)) *
         impl_->scaleFor(size);
}

float Font::measureLine(std::u32string_view line, float size) const {
  float width = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    width += advance(line[i], size);
    // Kerning belongs to a pair, so the last character adds only its advance.
    if (i + 1 < line.size()) width += kerning(line[i], line[i + 1], size);
  }
  return width;
}

GlyphAtlas& Font::atlas(float pixelSize) {
  // Rounding lets near sizes share one atlas: 17.6 and 18.3 both use key 18, and anything below 4
  // uses 4.
  const int key = std::max(4, static_cast<int>(std::lround(pixelSize)));
  auto found = atlases_.find(key);
  if (found != atlases_.end()) return *found->second;
  auto atlas = std::make_unique<GlyphAtlas>();
  atlas->pixelSize = static_cast<float>(key);
  // Sizes below 40 are rasterized at twice the horizontal resolution. The side search needs the
  // same factor as the packing, because oversampling widens the boxes.
  const int oversampling = key < 40 ? 2 : 1;
  const int side = smallestAtlasSide(impl_->info, key, oversampling);
  atlas->width = atlas->height = side;
  atlas->coverage.assign(static_cast<size_t>(side) * side, 0);
  stbtt_pack_context pack;
  stbtt_PackBegin(&pack, atlas->coverage.data(), side, side, 0, kGlyphPadding, nullptr);
  stbtt_PackSetOversampling(&pack, oversampling, 1);
  for (const auto& range : kRanges) {
    const int count = static_cast<int>(range[1] - range[0]);
    std::vector<stbtt_packedchar> packed(count);
    // Em-sized, like measureLine, so a size means the same thing when measuring and drawing.
    stbtt_PackFontRange(&pack, impl_->bytes.data(), 0, STBTT_POINT_SIZE(static_cast<float>(key)),
                        static_cast<int>(range[0]), count, packed.data());
    for (int i = 0; i < count; ++i) {
      const stbtt_packedchar& p = packed[i];
      GlyphBox box;
      // stb's boxes are y-down from the baseline; the UI is y-up.
      box.x0 = p.xoff;
      box.x1 = p.xoff2;
      // An offset range of -10 to 2 becomes y0 = -2 and y1 = 10.
      box.y0 = -p.yoff2;
      box.y1 = -p.yoff;
      box.u0 = p.x0 / float(side);
      box.u1 = p.x1 / float(side);
      // Atlas rows count down from the glyph's top, so the quad's lower edge takes the larger row.
      box.v0 = p.y1 / float(side);
      box.v1 = p.y0 / float(side);
      box.advance = p.xadvance;
      atlas->glyphs[range[0] + i] = box;
    }
  }
  stbtt_PackEnd(&pack);
  // The reference stays valid after the move: only the pointer changes hands, and the atlas itself
  // stays in place on the heap.
  GlyphAtlas& result = *atlas;
  atlases_.emplace(key, std::move(atlas));
  return result;
}

const Texture& GlyphAtlas::texture() {
  if (!texture_) {
    texture_ = std::make_unique<Texture>();
    texture_->upload(width, height, TextureFormat::R8, coverage.data(), TextureFilter::Linear,
                     false);
  }
  return *texture_;
}

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the length; a continuation byte such as 0x82 matches no case
    // and yields 0.
    int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A sequence cut off by the end of the text gives one question mark for each byte left: a
    // final E2 82 becomes two.
    if (length == 0 || i + length > text.size()) {
      out.push_back(U'?');  // a stray byte shows as a question mark, never a crash
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits: for C3 A9, C3 & 1F is 3, and 3 shifted left by
    // 6 with 29 added is E9, the code point of é.
    uint32_t codepoint = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length; ++k) codepoint = (codepoint << 6) | (text[i + k] & 0x3F);
    out.push_back(codepoint);
    i += length;
  }
  return out;
}

}  // namespace rs
