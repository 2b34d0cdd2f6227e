#include "platform/render/mip_chain.h"

#include <gtest/gtest.h>

namespace rs {
namespace {

TEST(MipChain, EachLevelHalvesDownToOnePixelAndAveragesWhatItCovers) {
  // 4x2 RGBA: the left half black, the right half white, one red pixel at the top right.
  std::vector<uint8_t> pixels(4 * 2 * 4, 0);
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x)
      for (int c = 0; c < 4; ++c) pixels[(y * 4 + x) * 4 + c] = 255;
  pixels[(0 * 4 + 3) * 4 + 1] = 0;
  pixels[(0 * 4 + 3) * 4 + 2] = 0;
  const std::vector<MipLevel> levels = halvedLevels(4, 2, 4, pixels.data());
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].width, 2);
  EXPECT_EQ(levels[0].height, 1);
  EXPECT_EQ(levels[1].width, 1);
  EXPECT_EQ(levels[1].height, 1);
  const uint8_t left[] = {0, 0, 0, 0}, right[] = {255, 191, 191, 255};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(levels[0].pixels[c], left[c]);
    EXPECT_EQ(levels[0].pixels[4 + c], right[c]);
  }
  EXPECT_EQ(levels[1].pixels[0], 128);  // (0 + 255) / 2, rounded
}

TEST(MipChain, AnOddEdgeFoldsItsLastRowAndColumnIn) {
  // 3x3 single channel with a bright last row and column: none of it is lost.
  const uint8_t pixels[9] = {0, 0, 90, 0, 0, 90, 90, 90, 90};
  const std::vector<MipLevel> levels = halvedLevels(3, 3, 1, pixels);
  ASSERT_EQ(levels.size(), 1u);
  ASSERT_EQ(levels[0].pixels.size(), 1u);
  EXPECT_EQ(levels[0].pixels[0], 50);  // five of the nine are 90
  EXPECT_TRUE(halvedLevels(1, 1, 4, pixels).empty());
}

}  // namespace
}  // namespace rs
