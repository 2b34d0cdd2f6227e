/*
 * Turns JSON text into a value or an error message in two passes over the same text. Inside the
 * callback given to decodeGuarded, a flat scan first measures the nesting, and only a text within
 * the limit reaches the parser. The callback answers an empty string for success, and whatever
 * decodeGuarded returns becomes the error that decides whether the value is kept.
 */
#include "platform/core/json_text.h"

#include "platform/core/guarded_decode.h"
#include "platform/core/outside_limits.h"

namespace rs {

int jsonNestingDepth(std::string_view text, int stopAt) {
  int depth = 0, deepest = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      // Brackets inside a string must not count. A backslash skips the character after it, so an
      // escaped quote does not end the string.
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      // An unclosed comment moves i to the end and stops the scan; otherwise i lands on the
      // closing slash and the loop steps past it.
      size_t end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      if (deepest > stopAt) return stopAt + 1;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

namespace {

std::string lineAndColumn(std::string_view text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

JsonText readJsonText(std::string_view text, const std::string& source, JsonComments comments) {
  JsonText out;
  out.error = decodeGuarded(source, text.size(), limits::kMaxDecodedBytes, [&]() -> std::string {
    if (jsonNestingDepth(text, limits::kMaxJsonDepth) > limits::kMaxJsonDepth)
      return source + ": nested more than " + std::to_string(limits::kMaxJsonDepth) +
             " arrays or objects deep; not read";
    // Only parse_error becomes a message here; any other exception leaves the callback.
    try {
      out.value = nlohmann::json::parse(text.begin(), text.end(), nullptr, true,
                                        comments == JsonComments::Allowed);
    } catch (const nlohmann::json::parse_error& e) {
      std::string what = e.what();
      if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
      return source + ": syntax error at " + lineAndColumn(text, e.byte) + ": " + what;
    }
    return "";
  });
  // A failed read leaves a null value, whichever step set the error.
  if (!out) out.value = nullptr;
  return out;
}

}  // namespace rs
