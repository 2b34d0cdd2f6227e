// The smaller levels of a texture, averaged 2x2 on the processor. A software rasteriser would
// otherwise build them with a blit shader that it compiles on first use, on the main thread.
#pragma once

#include <cstdint>
#include <vector>

namespace rs {

struct MipLevel {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // rows of width x channels bytes, no padding
};

// Levels 1.. (half size each, down to 1x1) of a `channels`-byte-per-pixel image; an odd edge
// folds its last row or column into the one before.
std::vector<MipLevel> halvedLevels(int width, int height, int channels, const uint8_t* pixels);

}  // namespace rs
