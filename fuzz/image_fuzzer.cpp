// PNG (and the other formats the image decoder knows) bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/render/pixel_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rs::PixelImage image;
  std::string error;
  rs::decodeImage(data, size, "ui/Fuzz.png", &image, &error);
  return 0;
}
