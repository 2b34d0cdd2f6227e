/*
 * Turns a resource name in the data into loaded text and back: reading a field loads the text at
 * once, while writing keeps only the name.
 */
#include "combat/text_asset.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace rs {

TextAsset TextAsset::load(const std::string& resourceName) {
  TextAsset asset;
  // Set before the lookup, so an asset whose file failed to load still writes its name back.
  asset.name = resourceName;
  if (World* w = World::current()) {
    if (!w->resources().exists(resourceName)) {
      logError("text resource \"" + resourceName + "\" was not found under the asset roots");
    } else if (auto text = w->resources().readText(resourceName)) {
      asset.text = std::move(*text);
      asset.loaded = true;
    }
  }
  return asset;
}

Json Convert<TextAsset>::toJson(const TextAsset& asset) {
  // An unset asset is written as null, which fromJson reads back as unset.
  if (asset.name.empty()) return nullptr;
  return asset.name;
}

void Convert<TextAsset>::fromJson(const Json& j, TextAsset& out) {
  if (j.is_null()) {
    out = TextAsset{};
    return;
  }
  if (!j.is_string()) detail::conversionFailed(typeName(), j);
  out = TextAsset::load(j.get<std::string>());
}

}  // namespace rs
