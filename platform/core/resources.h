// Packaged resources: files found by name under the asset roots, searched in order (extra
// roots given on the command line come first, then the game's assets/). A name is a
// relative path such as "templates/HitEffect.json"; a name that is absolute, contains "..",
// or otherwise resolves outside its root is refused with a log line naming it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rs {

class Resources {
 public:
  void setRoots(std::vector<std::filesystem::path> roots);
  void addRootFirst(const std::filesystem::path& root);
  const std::vector<std::filesystem::path>& roots() const { return roots_; }

  // The file's path, or nothing (logged when the name is refused, silent when just absent).
  std::optional<std::filesystem::path> find(const std::string& name) const;
  bool exists(const std::string& name) const { return find(name).has_value(); }
  // Whole file contents; nothing (and one log line naming it) when it cannot be read.
  std::optional<std::string> readText(const std::string& name) const;
  // Names of the files directly in a folder of every root (e.g. "scenes"), without repeats.
  std::vector<std::string> list(const std::string& folder) const;

  static bool isSafeName(const std::string& name);

 private:
  std::vector<std::filesystem::path> roots_;
};

}  // namespace rs
