/*
 * Tests an address against a short list of schemes, records the request whether or not it passes,
 * and gives only accepted ones to the installed opener.
 */
#include "platform/core/platform_hooks.h"

#include <cctype>

#include "platform/core/log.h"
#include "platform/core/records.h"

namespace rs {

bool PlatformHooks::isAllowedAddress(const std::string& address) {
  for (unsigned char ch : address)
    if (std::iscntrl(ch) || ch == ' ') return false;
  for (const char* scheme : {"http://", "https://", "market://"}) {
    std::string s(scheme);
    if (address.size() > s.size() && address.compare(0, s.size(), s) == 0) return true;
  }
  return false;
}

bool PlatformHooks::openURL(const std::string& address) {
  bool allowed = isAllowedAddress(address);
  Records::add("openURL", {{"address", address}, {"accepted", allowed}});
  if (!allowed) {
    logError("refused to open address: " + address);
    return false;
  }
  if (opener_) opener_(address);
  return true;
}

}  // namespace rs
