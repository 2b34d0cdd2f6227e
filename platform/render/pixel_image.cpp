/*
 * Converts between PNG data and RGBA8 pixels in memory, and answers simple questions about the
 * pixels. Loading a file reads it whole and passes the bytes to decodeImage, which tests
 * signature, then declared size, before it decodes. Saving runs the other way: pixels are encoded
 * into a byte vector through appendBytes, then written to disk in one go. Failures come back as
 * false plus an optional message, so a null `error` is accepted throughout.
 */
#include "platform/render/pixel_image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/core/guarded_decode.h"
#include "platform/core/outside_limits.h"

namespace rs {

// Coordinates outside the picture give transparent black (all four bytes 0) instead of reading out
// of range. In a picture 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
Rgba8 PixelImage::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

int PixelImage::distinctColours(int limit) const {
  // Each pixel is packed into one 32-bit key, so colours that differ only in alpha count as
  // different. The scan stops once `limit` colours are found, which keeps a busy picture cheap: a
  // result equal to `limit` means "at least that many".
  std::set<uint32_t> seen;
  for (size_t i = 0; i + 3 < rgba.size() && static_cast<int>(seen.size()) < limit; i += 4) {
    seen.insert(uint32_t(rgba[i]) | uint32_t(rgba[i + 1]) << 8 | uint32_t(rgba[i + 2]) << 16 |
                uint32_t(rgba[i + 3]) << 24);
  }
  return static_cast<int>(seen.size());
}

bool decodeImage(const uint8_t* bytes, size_t size, const std::string& nameForErrors,
                 PixelImage* image, std::string* error) {
  const std::string source = "image '" + nameForErrors + "'";
  // The lambda reports by string: empty means success, anything else is the message handed to the
  // caller.
  std::string failure = decodeGuarded(source, size, limits::kMaxDecodedBytes, [&]() -> std::string {
    // PNG only, the one format the game ships: the decoder's other formats let a few bytes
    // ask for seconds of work (an RLE image of millions of pixels in 17 bytes).
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length test comes first so that memcmp never reads past a shorter input.
    if (size < 8 || std::memcmp(bytes, kPngSignature, 8) != 0) return source + ": not a PNG file";
    // The header's size is checked before a pixel is allocated: a few bytes can declare
    // gigabytes.
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &width, &height, &channels))
      return source + ": cannot decode (" + stbi_failure_reason() + ")";
    // The product is taken in 64 bits because two int sides can overflow 32: 65536 x 65536 is
    // 2^32.
    if (width <= 0 || height <= 0 || width > limits::kMaxImageSide ||
        height > limits::kMaxImageSide || int64_t{width} * height > limits::kMaxImagePixels)
      return source + ": declares " + std::to_string(width) + "x" + std::to_string(height) +
             " pixels, more than the " + std::to_string(limits::kMaxImageSide) + " a side and " +
             std::to_string(limits::kMaxImagePixels) + " in all this game reads";
    // The final 4 makes the decoder expand every PNG to RGBA, whatever the file holds; `channels`
    // still receives the file's own count.
    stbi_uc* pixels =
        stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
    if (!pixels) return source + ": cannot decode (" + stbi_failure_reason() + ")";
    // The caller's image is first touched here, so a rejected header or failed decode leaves its
    // old contents in place.
    image->width = width;
    image->height = height;
    image->rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return "";
  });
  if (failure.empty()) return true;
  if (error) *error = failure;
  return false;
}

bool loadImageFile(const std::string& path, PixelImage* image, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "image '" + path + "': cannot open (" + std::strerror(errno) + ")";
    return false;
  }
  // The extra parentheses around the first iterator stop this line from being parsed as a function
  // declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  return decodeImage(bytes.data(), bytes.size(), path, image, error);
}

namespace {

// Encoder callback: `context` is the byte vector given by writePng, and each chunk is appended in
// the order it arrives.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool writePng(const std::string& path, const PixelImage& image, std::string* error) {
  if (image.empty()) {
    if (error) *error = "screenshot '" + path + "': nothing was rendered to write";
    return false;
  }
  // Encoded in memory and written here, so a short write or a failing close (a full disk)
  // is seen: the library's own file writer does not check them.
  std::vector<uint8_t> png;
  if (!stbi_write_png_to_func(&appendBytes, &png, image.width, image.height, 4, image.rgba.data(),
                              image.width * 4)) {
    if (error) *error = "screenshot '" + path + "': cannot encode the picture";
    return false;
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  bool written = file && std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // The flush runs even after a short write, and the trailing `written` keeps that earlier failure
  // from being lost.
  written = file && std::fflush(file) == 0 && written;
  // Saved before fclose, which may change errno. The close's own reason replaces it only when
  // everything before had succeeded.
  int why = errno;
  if (file && std::fclose(file) != 0 && written) {
    written = false;
    why = errno;
  }
  if (!written) {
    if (error) *error = "screenshot '" + path + "': cannot write (" + std::strerror(why) + ")";
    return false;
  }
  return true;
}

}  // namespace rs
