/*
 * Picks the address set matching the build kind, fixed at compile time, and copies its three
 * addresses out. The result is all or nothing: one bad address rejects the whole set.
 */
#include "match/app_links.h"

#include "platform/core/convert.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace rs {

const char* AppLinks::buildKind() {
#ifdef RINGSIDE_PHONE_BUILD
  return "phone";
#else
  return "desktop";
#endif
}

std::optional<AppLinks> AppLinks::load(World& world) {
  std::optional<std::string> text = world.resources().readText(kResourceName);
  if (!text) {
    logError(std::string(kResourceName) + ": missing");
    return std::nullopt;
  }
  const Json all = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
  const std::string kind = buildKind();
  // The order matters: indexing a const JSON object by an absent key is undefined, so contains
  // must come first.
  if (!all.is_object() || !all.contains(kind) || !all[kind].is_object()) {
    logError(std::string(kResourceName) + ": expected an object \"" + kind + "\" of addresses");
    return std::nullopt;
  }
  const Json& set = all[kind];
  AppLinks links;
  bool complete = true;
  for (auto [key, out] :
       {std::pair{"storePage", &links.storePage}, std::pair{"developerPage", &links.developerPage},
        std::pair{"privacyPolicy", &links.privacyPolicy}}) {
    if (set.contains(key) && set[key].is_string()) {
      *out = set[key].get<std::string>();
    } else {
      logError(std::string(kResourceName) + ": \"" + kind + "." + key + "\" must be an address");
      // The loop carries on after a bad field, so a set lacking two addresses logs both in one
      // run.
      complete = false;
    }
  }
  if (!complete) return std::nullopt;
  return links;
}

}  // namespace rs
