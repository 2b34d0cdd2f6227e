#include "platform/backend/sdl/session_bus.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace rs {

void skipSessionBusAutolaunch() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return;
  // libdbus's own next look: the per-user bus socket of a systemd session.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec)) return;
  }
  // Not a transport libdbus knows, so a connection fails at once, without autolaunching.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace rs
