// RGBA8 pixels in memory, top row first (the order PNG files and people use; GL's read-back is
// bottom row first and is flipped on the way in).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rs {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba8&) const = default;
};

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  bool empty() const { return width <= 0 || height <= 0; }
  Rgba8 at(int x, int y) const;
  // Number of distinct colours, counted up to `limit`; a blank frame has one.
  int distinctColours(int limit = 64) const;
};

// Reads a PNG into RGBA8 (no other format: see decodeImage). False with `error` naming the file.
bool loadImageFile(const std::string& path, PixelImage* image, std::string* error);
bool decodeImage(const uint8_t* bytes, size_t size, const std::string& nameForErrors,
                 PixelImage* image, std::string* error);
// Writes a PNG. False with `error` naming the file when it cannot be written.
bool writePng(const std::string& path, const PixelImage& image, std::string* error);

}  // namespace rs
