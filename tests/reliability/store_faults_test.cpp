// The persistent store under faults: killed writers, several writers, full and read-only
// disks, and things that are not files where the store should be. It keeps the old or the new
// file, never loses the keys it holds, says what is wrong in one line, and the game goes on.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/prefs.h"

namespace rs::test {
namespace {
namespace fs = std::filesystem;

// Gives each test an empty data folder of its own, and on request a small disk mounted over it.
class StoreFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    // The process id separates test processes running at once, and the serial separates tests
    // within one process.
    dir_ = fs::temp_directory_path() /
           ("ringside-store-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The mount has to go before the folder, since a mount point cannot be removed. A detached
    // unmount works even while something still holds a file open there.
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    fs::remove_all(dir_);
  }
  fs::path file() const { return dir_ / "prefs.json"; }
  // A missing file reads as empty text, which then fails the JSON checks in the tests.
  std::string text(const fs::path& path) const {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A small tmpfs over the data folder, for disks that fill up or turn read-only.
  bool mountSmallDisk(size_t bytes) {
    // Mounting needs privileges, so the result tells the test whether to skip, and mounted_ tells
    // TearDown whether to unmount. The mount hides whatever the folder already held, so it has to
    // come before the store is opened.
    std::string options = "size=" + std::to_string(bytes);
    mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    return mounted_;
  }
  // Names left in the folder besides the store and what was moved aside.
  std::vector<std::string> strays() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir_)) {
      std::string n = e.path().filename().string();
      if (n != "prefs.json" && n.rfind("prefs.json.corrupt", 0) != 0 && n != "filler")
        out.push_back(n);
    }
    return out;
  }
  fs::path dir_;
  bool mounted_ = false;
};

TEST_F(StoreFaults, AWriterKilledAnywhereLeavesTheOldFileOrTheNew) {
  {
    // Writes the first good file, so that even the earliest kill has an old file to leave behind.
    // The block closes this store before any child is forked.
    Prefs seed;
    seed.open(dir_);
    seed.SetInt("kept", 7);
  }
  // The fixed seed repeats the same delays, 0.2 to 6 milliseconds, on each run. Where the kill
  // lands in a write still depends on scheduling.
  std::mt19937 random(12345);
  for (int round = 0; round < 40; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Prefs prefs;
      prefs.open(dir_);
      // The child never leaves this loop, so it cannot run on into the rest of the test; the
      // parent's SIGKILL ends it. It goes on from the stored b, and a is saved before b, so the
      // file may hold a = 6 with b = 5 but never the reverse.
      for (int n = prefs.GetInt("b") + 1;; ++n) {
        prefs.SetInt("a", n);
        prefs.SetInt("b", n);
      }
    }
    ::usleep(std::uniform_int_distribution<int>(200, 6000)(random));
    ::kill(child, SIGKILL);
    // Waiting reaps the child and makes sure that no write is still under way when the file is
    // read.
    int status = 0;
    ::waitpid(child, &status, 0);

    SCOPED_TRACE("round " + std::to_string(round));
    // A torn write would fail to parse here, and a store started afresh would have lost the kept
    // key.
    JsonText stored = readJsonText(text(file()), "prefs.json");
    ASSERT_TRUE(stored) << stored.error;
    EXPECT_EQ(stored.value.value("kept", 0), 7);
    int a = stored.value.value("a", 0), b = stored.value.value("b", 0);
    EXPECT_TRUE(a == b || a == b + 1) << stored.value.dump();
  }
  for (const std::string& n : strays()) ::unlink((dir_ / n).c_str());  // a killed write's temporary
  Prefs reopened;
  LogCapture log;
  reopened.open(dir_);
  EXPECT_TRUE(log.lines().empty());
  // Shows that at least one child got as far as saving; otherwise the rounds would have tested
  // nothing.
  EXPECT_GT(reopened.GetInt("a"), 0);
}

TEST_F(StoreFaults, EightWritersAtOnceNeverGarbleTheFile) {
  std::vector<pid_t> children;
  for (int w = 0; w < 8; ++w) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child opens its own store after the fork and leaves through _exit, so it runs neither
    // the parent's remaining test code nor its destructors and exit handlers.
    if (child == 0) {
      Prefs prefs;
      prefs.open(dir_);
      for (int n = 0; n < 200; ++n) prefs.SetInt("writer" + std::to_string(w), n);
      ::_exit(0);
    }
    children.push_back(child);
  }
  // With the writers all finished, the file is in its final state and any temporary still there is
  // a real leftover. The test asks for a well-formed object, not for the keys of every writer.
  for (pid_t c : children) ::waitpid(c, nullptr, 0);
  JsonText stored = readJsonText(text(file()), "prefs.json");
  ASSERT_TRUE(stored) << stored.error;
  EXPECT_TRUE(stored.value.is_object());
  EXPECT_TRUE(strays().empty());
}

TEST_F(StoreFaults, ALinkPlantedWhereATemporaryWouldBeIsNeverWrittenThrough) {
  fs::path victim = dir_ / "victim.txt";
  std::ofstream(victim) << "precious";
  // A writer that opened this fixed name would follow the link and overwrite the victim. The save
  // must leave the victim alone and still succeed, so both files are checked.
  fs::create_symlink(victim, dir_ / "prefs.json.tmp");
  Prefs prefs;
  prefs.open(dir_);
  prefs.SetInt("RateUS", 1);
  EXPECT_EQ(text(victim), "precious");
  EXPECT_EQ(readJsonText(text(file()), "prefs.json").value.value("RateUS", 0), 1);
}

TEST_F(StoreFaults, SomethingOtherThanAFileInItsPlaceIsRefusedInOneLine) {
  // Opening a FIFO to read normally blocks until a writer comes, and /dev/zero never ends, so the
  // kind of thing has to be known before reading. The last link points at nothing: writing through
  // it would create elsewhere.json, which the end of the loop checks for.
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }},
      {"a FIFO", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }},
      {"a symbolic link", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"a symbolic link", [](const fs::path& p) { fs::create_symlink("elsewhere.json", p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears whatever the previous case made, a directory included. A link is removed itself, not
    // what it points to.
    fs::remove_all(file());
    c.make(file());
    LogCapture log;
    Prefs prefs;
    prefs.open(dir_);  // returns at once: nothing is read from a FIFO or /dev/zero
    // The store keeps working in memory although it cannot save. Opening it and writing twice must
    // still produce a single log line.
    prefs.SetInt("RateUS", 3);
    prefs.SetInt("RateUS", 4);
    EXPECT_EQ(prefs.GetInt("RateUS"), 4);
    EXPECT_FALSE(prefs.writable());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(std::string("is ") + c.what), std::string::npos)
        << log.lines()[0].text;
    EXPECT_FALSE(fs::exists(dir_ / "elsewhere.json"));
  }
}

TEST_F(StoreFaults, UnreadableFilesAreKeptAsideEachUnderItsOwnName) {
  // Three ways to be unusable: cut off in the middle, valid JSON that is not an object, and an
  // object with a number above the int limit of 2147483647.
  const char* broken[] = {"{\"RateUS\": 1,", "[1]", "{\"big\": 3000000000, \"RateUS\": 5}"};
  for (const char* content : broken) {
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the store opens it.
    std::ofstream(dir_ / "prefs.json") << content;
    Prefs prefs;
    prefs.open(dir_);
  }
  EXPECT_EQ(text(dir_ / "prefs.json.corrupt"), broken[0]);
  EXPECT_EQ(text(dir_ / "prefs.json.corrupt.1"), broken[1]);
  EXPECT_EQ(text(dir_ / "prefs.json.corrupt.2"), broken[2]);
  // The out-of-range key is refused, not truncated; the good one stays in the store.
  Prefs prefs;
  prefs.open(dir_);
  EXPECT_EQ(prefs.GetInt("RateUS"), 5);
  EXPECT_FALSE(prefs.HasKey("big"));
}

TEST_F(StoreFaults, AFullOrReadOnlyDiskIsReportedAndNoKeyIsLost) {
  // Comes before the store is opened, so that the store's files land on the 64 KiB disk.
  if (!mountSmallDisk(64 * 1024)) GTEST_SKIP() << "cannot mount a tmpfs here";
  Prefs prefs;
  prefs.open(dir_);
  prefs.SetInt("RateUS", 1);
  {
    // Fill the disk to the last byte.
    std::ofstream filler(dir_ / "filler", std::ios::binary);
    std::string block(4096, 'x');
    // The loop needs no body: each write adds 4096 bytes until the full disk makes the stream
    // fail.
    while (filler.write(block.data(), block.size())) {
    }
  }
  LogCapture log;
  for (int i = 0; i < 3; ++i) prefs.SetInt("Key" + std::to_string(i), 400);
  ASSERT_EQ(log.lines().size(), 1u);  // once per reason, not once per write
  EXPECT_NE(log.lines()[0].text.find("No space left on device"), std::string::npos);
  // The failed saves are lost only on disk. Memory has the new keys, the file still has the last
  // good save, and no half-written temporary stays behind.
  EXPECT_EQ(prefs.GetInt("Key2"), 400);
  EXPECT_EQ(readJsonText(text(file()), "prefs.json").value.value("RateUS", 0), 1);
  EXPECT_TRUE(strays().empty());

  fs::remove(dir_ / "filler");
  // With space free again, this save also carries the keys that failed earlier, as the reread of
  // Key2 at the end shows.
  prefs.SetInt("Key3", 1);
  ASSERT_EQ(::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  // Leaves only the new reason to count. It gets its own line even though the full disk was
  // already reported.
  log.clear();
  prefs.SetInt("RateUS", 2);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("Read-only file system"), std::string::npos);
  Prefs reread;
  reread.open(dir_);
  // The value is still 1 because the 2 was set after the disk became read-only and never reached
  // the file.
  EXPECT_EQ(reread.GetInt("RateUS"), 1);
  EXPECT_EQ(reread.GetInt("Key2"), 400);
  EXPECT_EQ(reread.GetInt("Key3"), 1);
}

}  // namespace
}  // namespace rs::test
