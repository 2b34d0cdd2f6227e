/*
 * Checks that pixels survive a trip through a PNG file unchanged and that failed reads, decodes
 * and writes explain themselves in the error text.
 */
#include "platform/render/pixel_image.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace rs {
namespace {

TEST(PixelImage, PngRoundTripKeepsEveryPixelTopRowFirst) {
  PixelImage image;
  image.width = 3;
  image.height = 2;
  // The second row has a different value in every channel, partial alpha included, so swapped
  // channels, flipped rows or premultiplied alpha would show.
  image.rgba = {255, 0,  0,  255, 0,  255, 0,  255, 0,  0,   255, 255,
                10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 120};
  const std::string path =
      (std::filesystem::temp_directory_path() / "rs_pixel_roundtrip.png").string();
  std::string error;
  ASSERT_TRUE(writePng(path, image, &error)) << error;
  PixelImage back;
  ASSERT_TRUE(loadImageFile(path, &back, &error)) << error;
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.rgba, image.rgba);
  EXPECT_EQ(back.at(0, 0), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(back.at(2, 1), (Rgba8{90, 100, 110, 120}));
  // Column 3 is one past the width. Plain index arithmetic would land on the first pixel of the
  // next row, {10, 20, 30, 40}, so x needs its own bounds check.
  EXPECT_EQ(back.at(3, 0), Rgba8{}) << "outside reads as transparent black";
  std::filesystem::remove(path);
}

TEST(PixelImage, FailuresNameTheFile) {
  std::string error;
  PixelImage image;
  EXPECT_FALSE(loadImageFile("/no/such/dir/sprite.png", &image, &error));
  EXPECT_NE(error.find("/no/such/dir/sprite.png"), std::string::npos) << error;

  const uint8_t notAnImage[] = {'h', 'e', 'l', 'l', 'o'};
  // Bytes in memory have no path, so the caller passes the name that the error must repeat.
  EXPECT_FALSE(decodeImage(notAnImage, sizeof notAnImage, "ui/Broken.png", &image, &error));
  EXPECT_NE(error.find("ui/Broken.png"), std::string::npos) << error;

  // A valid one-pixel image, so the missing directory is what makes the write fail.
  image.width = image.height = 1;
  image.rgba = {1, 2, 3, 4};
  EXPECT_FALSE(writePng("/no/such/dir/shot.png", image, &error));
  EXPECT_NE(error.find("/no/such/dir/shot.png"), std::string::npos) << error;

  EXPECT_FALSE(writePng("/tmp/empty.png", PixelImage{}, &error));
  EXPECT_NE(error.find("nothing was rendered"), std::string::npos) << error;
}

}  // namespace
}  // namespace rs
