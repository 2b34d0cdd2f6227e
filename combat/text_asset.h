// A packaged text file referenced from data by its resource name ("EnemyNames.txt"). The text
// is read when the field is set; a file that cannot be read leaves the asset unset (the
// resources log names the file), so the component that holds it reports the gap its own way.
#pragma once

#include <string>

#include "platform/core/convert.h"

namespace rs {

struct TextAsset {
  std::string name;  // resource name, as written in the data
  std::string text;
  bool loaded = false;

  explicit operator bool() const { return loaded; }

  // Reads `resourceName` through the current world's resources.
  static TextAsset load(const std::string& resourceName);
};

template <>
struct Convert<TextAsset> {
  static Json toJson(const TextAsset& asset);
  static void fromJson(const Json& j, TextAsset& out);
  static std::string typeName() { return "a text resource name (\"EnemyNames.txt\") or null"; }
};

}  // namespace rs
