// The game's outside addresses: its store page, the developer's page and the privacy policy.
// They are build settings kept in one asset, settings/AppLinks.json, with one set for desktop
// builds (the store's https: page) and one for phone builds (the store app's market: address);
// a phone build is configured with -DRINGSIDE_PHONE_BUILD=ON.
#pragma once

#include <optional>
#include <string>

namespace rs {

class World;

struct AppLinks {
  std::string storePage;
  std::string developerPage;
  std::string privacyPolicy;

  static constexpr const char* kResourceName = "settings/AppLinks.json";
  // "desktop" or "phone": the set this build reads.
  static const char* buildKind();

  // The set of this build; nothing when the asset is missing or broken (logged with the file
  // and the field).
  static std::optional<AppLinks> load(World& world);
};

}  // namespace rs
