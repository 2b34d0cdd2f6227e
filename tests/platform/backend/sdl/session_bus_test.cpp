// libdbus is kept from autolaunching a session bus only where it would: no address in the
// environment and no per-user bus socket. A desktop's own bus is never hidden.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/backend/sdl/session_bus.h"

namespace rs::test {
namespace {

// Sets (or unsets) a variable for one case and puts the old value back afterwards.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SessionBusTest, OnlyAMissingBusIsTurnedIntoAnAddressThatFailsAtOnce) {
  const auto runtime =
      std::filesystem::temp_directory_path() / ("ringside-bus-" + std::to_string(getpid()));
  std::filesystem::create_directories(runtime / "with");
  std::ofstream(runtime / "with" / "bus") << "";
  std::filesystem::create_directories(runtime / "without");
  struct Case {
    const char* what;
    std::optional<std::string> address, runtimeDir;
    std::string after;
  } cases[] = {
      {"a bus address is set", "unix:path=/run/user/1000/bus", std::nullopt,
       "unix:path=/run/user/1000/bus"},
      {"the per-user bus socket exists", std::nullopt, (runtime / "with").string(), ""},
      {"no address and no socket", std::nullopt, (runtime / "without").string(), "disabled:"},
      {"no address and no runtime folder", std::nullopt, std::nullopt, "disabled:"},
      {"an empty address", "", std::nullopt, "disabled:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", c.address);
    ScopedVariable runtimeDir("XDG_RUNTIME_DIR", c.runtimeDir);
    skipSessionBusAutolaunch();
    const char* now = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_EQ(now ? std::string(now) : std::string(), c.after);
  }
  std::filesystem::remove_all(runtime);
}

}  // namespace
}  // namespace rs::test
