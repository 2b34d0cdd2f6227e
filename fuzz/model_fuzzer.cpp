// glTF text and GLB bytes; buffers a .gltf names are looked up under the shipped assets.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/animation/gltf_reader.h"
#include "platform/core/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static rs::Resources resources = [] {
    rs::Resources r;
    r.setRoots({RINGSIDE_ASSETS_DIR});
    return r;
  }();
  std::string bytes(reinterpret_cast<const char*>(data), size);
  rs::ModelData model;
  std::string error;
  rs::readModelBytes(resources, "models/Fuzz.glb", bytes, model, &error);
  return 0;
}
