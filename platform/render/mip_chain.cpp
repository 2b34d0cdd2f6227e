/*
 * Builds a texture's smaller levels by box-averaging, each from the level before it, until both
 * sides are 1. A 5x3 image gives 2x1 and then 1x1; a 1x1 image gives no levels.
 */
#include "platform/render/mip_chain.h"

#include <algorithm>

namespace rs {
namespace {

MipLevel halve(int width, int height, int channels, const uint8_t* source) {
  MipLevel level;
  level.width = std::max(1, width / 2);
  level.height = std::max(1, height / 2);
  level.pixels.resize(size_t(level.width) * level.height * channels);
  for (int y = 0; y < level.height; ++y) {
    // The source rows and columns this pixel covers: two, or three at an odd last one.
    const int y0 = std::min(2 * y, height - 1);
    // The last row reaches to the source's edge so that an odd row is not lost. Columns work
    // alike: at width 5, pixel 0 averages columns 0 to 1 and pixel 1 averages 2 to 4.
    const int y1 = y == level.height - 1 ? height - 1 : std::min(2 * y + 1, height - 1);
    for (int x = 0; x < level.width; ++x) {
      const int x0 = std::min(2 * x, width - 1);
      const int x1 = x == level.width - 1 ? width - 1 : std::min(2 * x + 1, width - 1);
      for (int c = 0; c < channels; ++c) {
        unsigned sum = 0, count = 0;
        for (int sy = y0; sy <= y1; ++sy)
          for (int sx = x0; sx <= x1; ++sx, ++count)
            sum += source[(size_t(sy) * width + sx) * channels + c];
        // Adding half the count rounds to nearest: a sum of 10 over 4 samples gives 3, not 2.
        level.pixels[(size_t(y) * level.width + x) * channels + c] =
            static_cast<uint8_t>((sum + count / 2) / count);
      }
    }
  }
  return level;
}

}  // namespace

std::vector<MipLevel> halvedLevels(int width, int height, int channels, const uint8_t* pixels) {
  std::vector<MipLevel> levels;
  while (width > 1 || height > 1) {
    levels.push_back(halve(width, height, channels, pixels));
    width = levels.back().width;
    height = levels.back().height;
    pixels = levels.back().pixels.data();
  }
  return levels;
}

}  // namespace rs
