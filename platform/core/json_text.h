// Reading JSON text that comes from outside (data files, the store, driver lines): through
// the guarded door, with its nesting bounded before the parser builds anything, and a syntax
// error told as a line and column a person can find.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rs {

struct JsonText {
  nlohmann::json value;
  std::string error;  // starts with the source's name; empty when the text was read
  explicit operator bool() const { return error.empty(); }
};

enum class JsonComments { Refused, Allowed };

JsonText readJsonText(std::string_view text, const std::string& source,
                      JsonComments comments = JsonComments::Allowed);

// How deep arrays and objects nest in `text` (strings and comments skipped), counted only up
// to `stopAt`: a deeper text answers stopAt + 1 without being read further.
int jsonNestingDepth(std::string_view text, int stopAt);

}  // namespace rs
