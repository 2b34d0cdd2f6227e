// Animation controller JSON.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/animation/controller.h"

// The explicit size keeps zero bytes inside the input. A parse failure is an ordinary outcome, so
// the result is ignored.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  rs::AnimationController controller;
  std::string error;
  rs::parseController(text, "controllers/Fuzz.json", nullptr, controller, &error);
  return 0;
}
