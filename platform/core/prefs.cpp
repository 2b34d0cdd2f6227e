/*
 * Holds a map of integers in memory and mirrors it to one JSON file. open() sets the path and
 * loads the file through read(); after that a SetInt, or a DeleteKey that removes something,
 * rewrites the whole file through save(). Once read() or save() finds a non-regular file in the
 * store's place, writable_ turns false and later saves return at once until the next open().
 * Before open() the path is empty, so the same calls work on memory alone.
 */
#include "platform/core/prefs.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/outside_limits.h"
#include "platform/core/records.h"

namespace rs {
namespace fs = std::filesystem;

namespace {

// What stands in the store's place when it is not a regular file.
const char* kindOfNonFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Reads a regular file without following a link or blocking on a FIFO; false with `why`.
bool readRegularFile(const fs::path& path, std::string& out, std::string& why) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat info {};
  // The type is tested again on the open descriptor, because the path may have changed since
  // read() looked at it with lstat.
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (!ok) why = "not a regular file";
  if (ok && size_t(info.st_size) > limits::kMaxStoreBytes) {
    why = "larger than " + std::to_string(limits::kMaxStoreBytes) + " bytes";
    ok = false;
  }
  char buffer[16384];
  // The file can grow after fstat, so the loop also bounds what it reads: it stops at most one
  // buffer past the limit.
  while (ok && out.size() <= limits::kMaxStoreBytes) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = std::strerror(errno);
      ok = false;
    } else {
      out.append(buffer, size_t(got));
    }
  }
  ::close(fd);
  return ok;
}

bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  // One write may take only part of the text, so the next starts at what is already done.
  while (done < text.size()) {
    ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += size_t(put);
  }
  return true;
}

}  // namespace

fs::path Prefs::defaultDataDir() {
  // A variable that is set but empty counts as unset. With only HOME=/home/a the result is
  // /home/a/.local/share/ringside; the last fallback is relative to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return fs::path(xdg) / "ringside";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "ringside";
  return fs::path(".ringside");
}

void Prefs::open(const fs::path& dataDir) {
  values_.clear();
  writable_ = true;
  lastWriteFailure_.clear();
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) logError("cannot make data folder " + dataDir.string() + ": " + ec.message());
  file_ = dataDir / "prefs.json";
  read();
}

void Prefs::read() {
  struct stat info {};
  if (::lstat(file_.c_str(), &info) != 0) return;  // no store yet
  if (!S_ISREG(info.st_mode)) {
    writable_ = false;
    logError("persistent store " + file_.string() + " is " + kindOfNonFile(info.st_mode) +
             ", not a file: it is neither read nor replaced; keys are kept in memory only");
    return;
  }
  std::string text, why;
  // At this and the next two exits no key has been loaded, so the store starts empty and the next
  // save() puts a new file at the path.
  if (!readRegularFile(file_, text, why)) return moveAside(why);
  JsonText parsed = readJsonText(text, file_.string(), JsonComments::Refused);
  if (!parsed) return moveAside(parsed.error);
  if (!parsed.value.is_object()) return moveAside("not a JSON object of keys");
  std::string refused;
  for (auto& [key, v] : parsed.value.items()) {
    // Unsigned numbers are compared as unsigned: 18446744073709551615 read as int64_t would become
    // -1 and pass. 2147483648 is refused, 2147483647 kept.
    bool inRange =
        v.is_number_integer() &&
        (v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(INT_MAX)
                                : v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX);
    if (inRange)
      values_[key] = int(v.get<int64_t>());
    else
      refused += (refused.empty() ? "" : ", ") +
                 nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  if (refused.empty()) return;
  // The move comes before save(), which would otherwise rename a new file over the original and
  // lose the refused values.
  moveAside("keys " + refused + " are not integers in " + std::to_string(INT_MIN) + ".." +
            std::to_string(INT_MAX));
  save();  // the good keys, at once, so they do not live only in the file moved aside
}

// Keeps the unreadable file under the first free .corrupt name, so no earlier one is lost.
void Prefs::moveAside(const std::string& why) {
  fs::path aside;
  // Tries prefs.json.corrupt, then .corrupt.1 up to .corrupt.999; if none is free, aside stays
  // empty and the file is left where it is.
  for (int n = 0; n < 1000; ++n) {
    fs::path candidate = file_;
    candidate += n == 0 ? ".corrupt" : ".corrupt." + std::to_string(n);
    struct stat info {};
    // lstat also sees a dangling link as a taken name, and only ENOENT proves a name free; another
    // error, such as a denied folder, does not.
    if (::lstat(candidate.c_str(), &info) != 0 && errno == ENOENT) {
      aside = candidate;
      break;
    }
  }
  std::error_code ec;
  if (!aside.empty()) fs::rename(file_, aside, ec);
  if (aside.empty() || ec) {
    logError("persistent store " + file_.string() + " cannot be read (" + why +
             ") nor moved aside; starting from what could be read");
    return;
  }
  logError("persistent store " + file_.string() + " cannot be read (" + why + "); moved aside to " +
           aside.string() + (values_.empty() ? " and starting empty" : ", its good keys kept"));
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Prefs::SetInt(const std::string& key, int value) {
  // Memory changes first, so the new value holds even when the write fails.
  values_[key] = value;
  Records::add("prefs", {{"key", key}, {"value", value}});
  save();
}

bool Prefs::HasKey(const std::string& key) const {
  return values_.count(key) > 0;
}

void Prefs::DeleteKey(const std::string& key) {
  // Deleting a missing key leaves no record and does not touch the disk.
  if (values_.erase(key) == 0) return;
  Records::add("prefs", {{"key", key}, {"deleted", true}});
  save();
}

void Prefs::reportWriteFailure(const std::string& why) {
  if (why == lastWriteFailure_) return;
  lastWriteFailure_ = why;
  logError("cannot write persistent store " + file_.string() + ": " + why +
           "; the keys are kept in memory");
}

void Prefs::save() {
  if (file_.empty() || !writable_) return;  // an in-memory store
  struct stat info {};
  // Looked at before each write, since the place may have changed after open() and the rename
  // below would replace a link or a FIFO. A missing file is fine: lstat fails and the write goes
  // on.
  if (::lstat(file_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    writable_ = false;
    logError("persistent store " + file_.string() + " is now " + kindOfNonFile(info.st_mode) +
             ", not a file: it is not replaced; keys are kept in memory only");
    return;
  }
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values_) j[k] = v;
  // Without the replace handler, dump throws on a key that is not valid UTF-8.
  const std::string text = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  // A temporary of this write's own beside the store: mkstemp makes it new and private, so a
  // link planted there or a second writer cannot take it over.
  std::string pattern = file_.string() + ".XXXXXX";
  // mkstemp writes the chosen name over the X's in pattern, which the rename and unlink below then
  // use. Being in the same folder keeps the rename within one file system.
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) return reportWriteFailure(std::strerror(errno));
  // The data is flushed before the rename; otherwise a crash could leave the store's name on
  // incomplete contents.
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  // errno is kept now because close() may overwrite it; a later failure replaces it only if
  // everything before succeeded.
  int why = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = errno;
  }
  if (ok && ::rename(pattern.c_str(), file_.c_str()) != 0) {
    ok = false;
    why = errno;
  }
  if (!ok) {
    ::unlink(pattern.c_str());
    return reportWriteFailure(std::strerror(why));
  }
  // The rename itself reaches the disk with the folder.
  int dir = ::open(file_.parent_path().empty() ? "." : file_.parent_path().c_str(),
                   O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  // A success forgets the last reason, so the same failure is logged again if it comes back.
  lastWriteFailure_.clear();
}

}  // namespace rs
