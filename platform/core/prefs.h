// The persistent integer store: keys survive the process in <data dir>/prefs.json. Every
// write replaces the file atomically (temporary file, flush, rename), so a crash leaves the
// old file or the new one. A file that cannot be parsed is logged, moved aside to
// prefs.json.corrupt, and the store starts empty.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace rs {

class Prefs {
 public:
  // Reads the store from `dataDir` (made when missing).
  void open(const std::filesystem::path& dataDir);
  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  const std::map<std::string, int>& all() const { return values_; }
  const std::filesystem::path& file() const { return file_; }

  static std::filesystem::path defaultDataDir();

 private:
  void save();
  std::filesystem::path file_;
  std::map<std::string, int> values_;
};

}  // namespace rs
