// What the game asks of the platform outside the world: opening an outside address and
// quitting. Only http:, https: and market: addresses are passed on; every call is recorded.
#pragma once

#include <functional>
#include <string>

namespace rs {

class PlatformHooks {
 public:
  // Returns whether the address was accepted and handed to the opener.
  bool openURL(const std::string& address);
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // The desktop backend installs a real opener; headless runs only record.
  void setOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }

  static bool isAllowedAddress(const std::string& address);

 private:
  std::function<void(const std::string&)> opener_;
  bool quitRequested_ = false;
};

}  // namespace rs
