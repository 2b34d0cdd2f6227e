// Template and scene JSON, with bases from the shipped templates: parsed, then built.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_world.h"
#include "platform/core/template_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rs::World& world = rs::fuzz::sharedWorld();
  std::string text(reinterpret_cast<const char*>(data), size);
  rs::ObjectSpec spec;
  std::string error;
  if (world.templates().parseObjectText(text, "templates/Fuzz.json", spec, &error)) {
    if (rs::Object* built = world.instantiate(spec, nullptr, &error)) world.destroy(built);
    world.runFrame(1.0 / 60.0);  // the objects' first frame, and their destruction
  }
  world.templates().clearCache();
  return 0;
}
