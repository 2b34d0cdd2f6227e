#include "platform/render/pixel_image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace rs {

Rgba8 PixelImage::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

int PixelImage::distinctColours(int limit) const {
  std::set<uint32_t> seen;
  for (size_t i = 0; i + 3 < rgba.size() && static_cast<int>(seen.size()) < limit; i += 4) {
    seen.insert(uint32_t(rgba[i]) | uint32_t(rgba[i + 1]) << 8 | uint32_t(rgba[i + 2]) << 16 |
                uint32_t(rgba[i + 3]) << 24);
  }
  return static_cast<int>(seen.size());
}

bool decodeImage(const uint8_t* bytes, size_t size, const std::string& nameForErrors,
                 PixelImage* image, std::string* error) {
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height,
                                          &channels, 4);
  if (!pixels) {
    if (error) *error = "image '" + nameForErrors + "': cannot decode (" + stbi_failure_reason() + ")";
    return false;
  }
  image->width = width;
  image->height = height;
  image->rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return true;
}

bool loadImageFile(const std::string& path, PixelImage* image, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "image '" + path + "': cannot open (" + std::strerror(errno) + ")";
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return decodeImage(bytes.data(), bytes.size(), path, image, error);
}

bool writePng(const std::string& path, const PixelImage& image, std::string* error) {
  if (image.empty()) {
    if (error) *error = "screenshot '" + path + "': nothing was rendered to write";
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                      image.width * 4)) {
    if (error) *error = "screenshot '" + path + "': cannot write (" + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

}  // namespace rs
