/*
 * Looks files up by relative name across the asset roots in order, so the first root holding a
 * file hides the same name in later ones. readText goes through find, which checks the name's text
 * with isSafeName and then, once a file is found, where it really lies with inside. The list
 * method checks only the name and merges the folder's files from the roots. The roots set by
 * setRoots and addRootFirst are the only state.
 */
#include "platform/core/resources.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/log.h"

namespace rs {
namespace fs = std::filesystem;

void Resources::setRoots(std::vector<fs::path> roots) {
  roots_ = std::move(roots);
}

void Resources::addRootFirst(const fs::path& root) {
  roots_.insert(roots_.begin(), root);
}

bool Resources::isSafeName(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos) return false;
  fs::path p(name);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // Compared step by step, so "a/../b" is refused while "a..b" passes.
  for (auto& part : p)
    if (part == "..") return false;
  return true;
}

// The name as it can be shown in one log line.
static std::string printable(const std::string& name) {
  std::string out;
  // Unsigned, so that UTF-8 bytes from 0x80 up fail the below-0x20 test and pass through
  // unchanged, while a newline becomes "\x0a".
  for (unsigned char ch : name) {
    if (ch < 0x20 || ch == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", ch);
      out += buf;
    } else {
      out += static_cast<char>(ch);
    }
  }
  return out;
}

static bool inside(const fs::path& root, const fs::path& candidate) {
  std::error_code ec;
  fs::path r = fs::weakly_canonical(root, ec);
  if (ec) return false;
  fs::path c = fs::weakly_canonical(candidate, ec);
  if (ec) return false;
  // Compares whole path steps after links are resolved: with root /data/assets, /data/assets2/x
  // stops at the second step and is outside, which a plain string prefix test would miss.
  auto [rootEnd, _] = std::mismatch(r.begin(), r.end(), c.begin(), c.end());
  return rootEnd == r.end();
}

std::optional<fs::path> Resources::find(const std::string& name) const {
  if (!isSafeName(name)) {
    logError("resource name refused: \"" + printable(name) + "\"");
    return std::nullopt;
  }
  for (const fs::path& root : roots_) {
    fs::path candidate = root / name;
    std::error_code ec;
    if (!fs::is_regular_file(candidate, ec)) continue;
    if (!inside(root, candidate)) {
      // A link that points out of the root.
      logError("resource name refused: \"" + printable(name) + "\" leaves its root " +
               root.string());
      // Ends the search instead of trying later roots, so a refused file is not replaced by one of
      // the same name further down.
      return std::nullopt;
    }
    return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::readText(const std::string& name) const {
  auto path = find(name);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) {
    logError("cannot read resource " + path->string());
    return std::nullopt;
  }
  std::ostringstream s;
  // An empty file inserts nothing and sets the failbit on s, but str() still gives an empty
  // string, so it counts as read.
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Resources::list(const std::string& folder) const {
  std::set<std::string> names;
  if (!isSafeName(folder)) return {};
  for (const fs::path& root : roots_) {
    std::error_code ec;
    // With an error code, a root that lacks the folder gives an empty range instead of throwing.
    for (auto& e : fs::directory_iterator(root / folder, ec))
      if (e.is_regular_file()) names.insert(e.path().filename().string());
  }
  return {names.begin(), names.end()};
}

}  // namespace rs
