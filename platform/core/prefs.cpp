#include "platform/core/prefs.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/records.h"

namespace rs {
namespace fs = std::filesystem;

fs::path Prefs::defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return fs::path(xdg) / "ringside";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "ringside";
  return fs::path(".ringside");
}

void Prefs::open(const fs::path& dataDir) {
  values_.clear();
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) logError("cannot make data folder " + dataDir.string() + ": " + ec.message());
  file_ = dataDir / "prefs.json";
  if (!fs::exists(file_, ec)) return;

  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  bool good = j.is_object();
  if (good)
    for (auto& [k, v] : j.items())
      if (!v.is_number_integer()) good = false;
  if (!good) {
    fs::path aside = file_;
    aside += ".corrupt";
    fs::rename(file_, aside, ec);
    logError("persistent store " + file_.string() + " cannot be read; moved aside to " +
             aside.string() + " and starting empty");
    return;
  }
  for (auto& [k, v] : j.items()) values_[k] = v.get<int>();
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Prefs::SetInt(const std::string& key, int value) {
  values_[key] = value;
  Records::add("prefs", {{"key", key}, {"value", value}});
  save();
}

bool Prefs::HasKey(const std::string& key) const {
  return values_.count(key) > 0;
}

void Prefs::DeleteKey(const std::string& key) {
  if (values_.erase(key) == 0) return;
  Records::add("prefs", {{"key", key}, {"deleted", true}});
  save();
}

void Prefs::save() {
  if (file_.empty()) return;  // not opened: an in-memory store
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values_) j[k] = v;
  std::string text = j.dump(2) + "\n";
  fs::path tmp = file_;
  tmp += ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = f && std::fflush(f) == 0 && ok;
  ok = f && ::fsync(fileno(f)) == 0 && ok;
  if (f) std::fclose(f);
  std::error_code ec;
  if (ok) fs::rename(tmp, file_, ec);
  if (!ok || ec) {
    fs::remove(tmp, ec);
    logError("cannot write persistent store " + file_.string());
  }
}

}  // namespace rs
