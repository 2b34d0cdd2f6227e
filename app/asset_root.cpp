/*
 * Picks the asset folder by trying the environment, the working directory and then the
 * executable's ancestors, stopping at the first hit and falling back to the relative "assets".
 */
#include "app/asset_root.h"

#include <cstdlib>
#include <filesystem>

namespace rs::app {

std::string findAssetRoot() {
  namespace fs = std::filesystem;
  if (const char* env = std::getenv("RINGSIDE_ASSETS"); env && *env) return env;
  std::error_code ec;
  if (fs::is_regular_file("assets/project.json", ec)) return "assets";
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // From /opt/x/bin/game this looks in /opt/x/bin, /opt/x and /opt, but not in the root.
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
         dir = dir.parent_path()) {
      if (fs::is_regular_file(dir / "assets" / "project.json", ec))
        return (dir / "assets").string();
      if (fs::is_regular_file(dir / "share" / "ringside" / "assets" / "project.json", ec))
        return (dir / "share" / "ringside" / "assets").string();
    }
  }
  return "assets";
}

}  // namespace rs::app
