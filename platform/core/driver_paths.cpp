/*
 * Reads or replaces a value deep inside a JSON document by a textual path. `parsePath` turns the
 * text into steps, and `walk` follows them to a pointer into the document, which the public
 * functions copy from or write through.
 */
#include <cctype>

#include "platform/core/driver.h"

namespace rs {
namespace {

// `at` is the number of an index step and 0 for a field; `key` keeps the text for messages.
struct Step {
  bool index;
  std::string key;
  size_t at;
};

// "[0].damage" becomes index step 0, then field step "damage"; dots only separate and add no step.
std::vector<Step> parsePath(const std::string& path) {
  std::vector<Step> steps;
  size_t i = 0;
  while (i < path.size()) {
    if (path[i] == '.') {
      ++i;
      continue;
    }
    if (path[i] == '[') {
      size_t close = path.find(']', i);
      if (close == std::string::npos) throw DriverError("unclosed [ in path \"" + path + "\"");
      std::string digits = path.substr(i + 1, close - i - 1);
      if (digits.empty() || !std::all_of(digits.begin(), digits.end(), ::isdigit))
        throw DriverError("expected an index in [] in path \"" + path + "\"");
      steps.push_back({true, digits, std::stoul(digits)});
      i = close + 1;
      continue;
    }
    size_t end = path.find_first_of(".[", i);
    if (end == std::string::npos) end = path.size();
    steps.push_back({false, path.substr(i, end - i), 0});
    i = end;
  }
  return steps;
}

// Existence is tested before each step because operator[] on a mutable json would insert a missing
// key or grow the array.
nlohmann::json* walk(nlohmann::json& root, const std::vector<Step>& steps, size_t from,
                     const std::string& path) {
  nlohmann::json* at = &root;
  for (size_t s = from; s < steps.size(); ++s) {
    const Step& st = steps[s];
    if (st.index) {
      if (!at->is_array() || st.at >= at->size())
        throw DriverError("index [" + st.key + "] is out of range in \"" + path + "\"");
      at = &(*at)[st.at];
    } else {
      if (!at->is_object() || !at->contains(st.key))
        throw DriverError("no field \"" + st.key + "\" in \"" + path + "\"");
      at = &(*at)[st.key];
    }
  }
  return at;
}

}  // namespace

nlohmann::json jsonAtPath(const nlohmann::json& root, const std::string& path) {
  nlohmann::json copy = root;
  return *walk(copy, parsePath(path), 0, path);
}

nlohmann::json jsonWithPath(nlohmann::json root, const std::string& path,
                            const nlohmann::json& value) {
  auto steps = parsePath(path);
  if (steps.empty()) return value;
  *walk(root, steps, 0, path) = value;
  return root;
}

}  // namespace rs
