// The persistent integer store: keys survive the process in <data dir>/prefs.json. Every
// write goes to a temporary file of its own (unique name, flushed to disk) that is then
// renamed over the store, so a crash leaves the old file or the new one and two writers never
// share a temporary. A file that cannot be parsed, or holds values that are not integers of
// the store's range, is logged and moved aside to prefs.json.corrupt (then .corrupt.1, ...:
// earlier ones are kept); its good keys stay. Something other than a regular file in the
// store's place (a directory, a link, a FIFO, a device) is refused with one log line, and the
// store then lives in memory only. A failed write is logged once per distinct reason; the
// keys stay in memory and the game goes on.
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
  // False while writes are refused (the store's place holds something that is not a file).
  bool writable() const { return writable_; }

  static std::filesystem::path defaultDataDir();

 private:
  void read();
  void moveAside(const std::string& why);
  void save();
  void reportWriteFailure(const std::string& why);
  std::filesystem::path file_;
  std::map<std::string, int> values_;
  bool writable_ = true;
  std::string lastWriteFailure_;
};

}  // namespace rs
