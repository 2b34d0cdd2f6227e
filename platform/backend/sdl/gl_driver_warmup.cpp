#include "platform/backend/sdl/gl_driver_warmup.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace rs {
namespace {

// Mesa's gallium drivers are one shared file under many names, so loading one of them loads
// the driver any Mesa context uses. $LIBGL_DRIVERS_PATH comes first, as for Mesa itself; then
// the dri folder beside the system's libraries (the folder SDL was loaded from).
std::vector<std::string> driverCandidates() {
  std::vector<std::string> folders;
  if (const char* paths = std::getenv("LIBGL_DRIVERS_PATH")) {
    std::string list = paths;
    for (size_t start = 0; start <= list.size();) {
      const size_t end = std::min(list.find(':', start), list.size());
      if (end > start) folders.push_back(list.substr(start, end - start));
      start = end + 1;
    }
  }
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&SDL_Init), &info) && info.dli_fname) {
    folders.push_back((std::filesystem::path(info.dli_fname).parent_path() / "dri").string());
  }
  std::vector<std::string> candidates;
  for (const std::string& folder : folders) candidates.push_back(folder + "/swrast_dri.so");
  return candidates;
}

// Mesa is the driver the GL loader picks unless the environment names another vendor (or, for
// an offscreen context, any vendor list: a run without a driver names an empty one).
bool mesaIsTheVendor(GlDriverKind kind) {
  if (kind == GlDriverKind::Headless) {
    return !std::getenv("__EGL_VENDOR_LIBRARY_FILENAMES") &&
           !std::getenv("__EGL_VENDOR_LIBRARY_DIRS");
  }
  const char* vendor = std::getenv("__GLX_VENDOR_LIBRARY_NAME");
  return !vendor || std::string(vendor) == "mesa";
}

// The flags the GL loaders themselves use, so their own later dlopen finds nothing left to do.
void warm(GlDriverKind kind) {
  dlopen(kind == GlDriverKind::Window ? "libGLX_mesa.so.0" : "libEGL_mesa.so.0", RTLD_LAZY);
  for (const std::string& driver : driverCandidates()) {
    std::error_code ec;
    if (std::filesystem::exists(driver, ec) && dlopen(driver.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
      return;
    }
  }
}

}  // namespace

GlDriverWarmup::GlDriverWarmup(GlDriverKind kind) {
  if (!mesaIsTheVendor(kind)) return;
  try {
    worker_ = std::thread(warm, kind);
  } catch (const std::system_error&) {
    // No thread to spare: the context loads the driver itself, as it always could.
  }
}

GlDriverWarmup::~GlDriverWarmup() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace rs
